#pragma once
// Turn step 7: trading food on the galaxy's food market, then feeding the
// people and the army.
#include "economy/economy_context.h"
#include "empire/empire.h"

namespace qel {

class OutputStream;

// Buys and sells against `context.galaxy.foodOnMarket` (the Coordinator's
// fund in `context.economy` takes its share), offers the bank, then feeds;
// an underfed empire may reconsider and trade again.
void FoodStep(Empire& empire, EconomyContext& context, OutputStream& out);

} // namespace qel
