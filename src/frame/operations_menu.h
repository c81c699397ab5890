#pragma once
// The operations menu: the hub of the empire's other services, reached
// from the spending menu.
#include "economy/economy_context.h"
#include "empire/empire.h"
#include "storage/galaxy/player.h"

namespace qel {

class OutputStream;

// Repeats until the ruler quits it, or abdicates.
void OperationsMenu(Empire& empire, Player& player, EconomyContext& context, OutputStream& out);

} // namespace qel
