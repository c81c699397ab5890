#pragma once
// The planet market's screens: colonising planets (spending item 6) and
// releasing them (the same item of the selling menu).
#include <cstdint>

#include "economy/economy_context.h"
#include "empire/empire.h"
#include "storage/galaxy/player.h"

namespace qel {

class OutputStream;

// Colonises planets of the types the ruler picks at `price` each, until the
// ruler quits or nothing more may be bought. The first pick of each type
// introduces it.
void BuyPlanets(Empire& empire, Player& player, EconomyContext& context, std::int64_t price, OutputStream& out);

// Gives planets back to the market, for no money, until the ruler quits or
// no planet is left.
void ReleasePlanets(Empire& empire, Player& player, EconomyContext& context, OutputStream& out);

} // namespace qel
