/*
 * Moves blocks of goods between fleets and empires, and checks and settles a receiver's side of a
 * deal. The trade item table drives the loops: items with a field pointer change that field, while
 * credits, which have none, follow the money and bank rules. Sums are formed in 64 bits and
 * clamped when they go back into a 32-bit field. TakeGoods and SettleDeal do not test for enough
 * stock; for a deal, CanMeet answers that beforehand.
 */
#include "trading/trading_goods.h"

#include <algorithm>
#include <limits>

#include "empire/empire.h"

namespace qel {

namespace {

constexpr std::int64_t kBankStep = 1'000'000;

std::int32_t Clamped(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void AddToField(Empire& empire, const TradeItem& item, std::int64_t amount)
{
    empire.*item.field = Clamped(std::int64_t{empire.*item.field} + amount);
}

void AddCredits(Empire& empire, std::int64_t credits)
{
    // Whole steps leave, so money can end below the limit: with a limit of 2,000,000,000,
    // 1,999,500,000 plus 1,200,000 banks 1,000,000 and leaves money at 1,999,700,000.
    while (credits > 0 && std::int64_t{empire.money.Value()} + credits > Money::kLimit) {
        const std::int64_t step = std::min(credits, kBankStep);
        empire.bank += step;
        credits -= step;
    }
    empire.money += credits;
}

} // namespace

void TakeGoods(Empire& empire, const Goods& goods)
{
    for (const TradeItem& item : TradeItems())
        if (item.field)
            AddToField(empire, item, -std::int64_t{goods[item.goods]});
    empire.money -= goods[kGoodsCredits];
}

void GiveGoods(Empire& empire, const Goods& goods)
{
    for (const TradeItem& item : TradeItems())
        if (item.field)
            AddToField(empire, item, goods[item.goods]);
    AddCredits(empire, goods[kGoodsCredits]);
}

void AddGoodsAway(Empire& empire, std::int64_t amount)
{
    empire.tradeGoodsAway = Clamped(std::int64_t{empire.tradeGoodsAway} + amount);
}

bool CanMeet(const Empire& receiver, const Goods& offer, const Goods& demand)
{
    // Offered goods count towards the demand: 10 demanded against 4 offered needs 6 in hand.
    for (const TradeItem& item : TradeItems())
        if (item.field && receiver.*item.field < std::int64_t{demand[item.goods]} - offer[item.goods])
            return false;
    Money funds = receiver.money;
    funds += receiver.bank.Value();
    return funds.Value() >= std::int64_t{demand[kGoodsCredits]} - offer[kGoodsCredits];
}

void SettleDeal(Empire& receiver, const Goods& offer, const Goods& demand)
{
    for (const TradeItem& item : TradeItems())
        if (item.field)
            AddToField(receiver, item, std::int64_t{offer[item.goods]} - demand[item.goods]);
    // Money 300, demand 1,000 and offer 200 leave -500: the bank falls by 500 and money becomes
    // zero.
    const std::int64_t left = std::int64_t{receiver.money.Value()} - demand[kGoodsCredits] + offer[kGoodsCredits];
    if (left < 0) {
        receiver.bank += left;
        receiver.money = 0;
    } else {
        receiver.money = left;
    }
}

} // namespace qel
