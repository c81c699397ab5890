#pragma once
// The conventional invasion: soldiers, fighters and heavy cruisers sent
// against another empire, whose own forces, its treaty partners' shares
// and soldiers drafted on the spot defend it.
#include "empire/empire.h"

namespace qel {

class OutputStream;

// True when the battle took place; false when it was refused or the ruler
// took no forces. Allies are looked up in the galaxy's empire table.
bool ConventionalAttack(Empire& attacker, Empire& target, OutputStream& out);

} // namespace qel
