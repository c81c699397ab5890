#pragma once
// Moving a goods block in and out of an empire's fields.
#include "trading/trading_fleet.h"

namespace qel {

class Empire;

// Takes the block from the empire: fields and money fall by its amounts.
void TakeGoods(Empire& empire, const Goods& goods);
// Gives the block to the empire. Credits that would carry money past its
// limit go to the bank, a million at a time.
void GiveGoods(Empire& empire, const Goods& goods);
// The empire's `tradeGoodsAway` moves by `amount`.
void AddGoodsAway(Empire& empire, std::int64_t amount);
// Every field holds at least demand minus offer, and money with savings
// the credits demanded beyond those offered.
bool CanMeet(const Empire& receiver, const Goods& offer, const Goods& demand);
// An accepted deal on the receiver's side: it gains offer minus demand;
// credits it owes beyond its money come out of the bank.
void SettleDeal(Empire& receiver, const Goods& offer, const Goods& demand);

} // namespace qel
