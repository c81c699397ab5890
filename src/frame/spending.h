#pragma once
// Turn step 11: the government spending menu and its selling twin.
#include "economy/economy_context.h"
#include "empire/empire.h"
#include "storage/galaxy/player.h"

namespace qel {

class OutputStream;

// Buys and sells units and the command ship at the prices of the moment the
// step began; leads to the operations menu and the bank. Ends when the
// ruler leaves the buying menu, or at once when the empire no longer exists.
void SpendingStep(Empire& empire, Player& player, EconomyContext& context, OutputStream& out);

} // namespace qel
