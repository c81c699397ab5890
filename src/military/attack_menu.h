#pragma once
// The door to every attack at the end of a turn.
#include "empire/empire.h"
#include "storage/galaxy/player.h"

namespace qel {

class OutputStream;

// Offers the attacks the settings and the empire's weapons allow and runs
// the one chosen; true when an attack was carried out. `key` is the key
// that led here: a digit that is the hot-key of a shown attack chooses it
// without showing the menu (once). `player` is the attacker's ruler, whose
// pronoun the special weapons use.
bool AttackMenu(Empire& attacker, Player& player, int key, OutputStream& out);

} // namespace qel
