/*
 * Trades the countable units and builds up the command ship, changing the empire's holdings and
 * money together. A table ties each item number to the Empire field holding its count and, where
 * planets limit it, to the method giving its remaining room, so one buying and one selling routine
 * serve every row. Each routine prompts with a limit, then clamps the answer against the empire as
 * it stands after the input. The command ship has no quantity and follows its own path.
 */
#include "economy/spending_trade.h"

#include <algorithm>
#include <limits>

#include "economy/amount_prompt.h"
#include "economy/spending_prices.h"
#include "empire/report_text.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

constexpr ColorPair kLabelColor{10};
constexpr std::int64_t kCountLimit = std::numeric_limits<std::int32_t>::max();

// A row with a room method also needs its refusal text, since BuyUnits prints that text whenever
// the room runs out. Items 5 and 6 have no row.
constexpr SpendingUnit kUnits[] = {
    {kBuySoldiers, "Soldiers", &Empire::soldiers, nullptr, nullptr},
    {kBuyFighters, "Fighters", &Empire::fighters, nullptr, nullptr},
    {kBuyDefenseStations, "Defense Stations", &Empire::defenseStations, nullptr, nullptr},
    {kBuyGenerals, "Generals", &Empire::generals, &Empire::GeneralRoom,
     "One government planet is required for every 50 generals.  You don't have space on your planets for more "
     "generals."},
    {kBuyCovertAgents, "Covert Agents", &Empire::covertAgents, &Empire::AgentRoom,
     "One government planet is required for every 300 agents.  You don't have space on your planets for more "
     "covert agents."},
    {kBuyHeavyCruisers, "Heavy Cruisers", &Empire::heavyCruisers, nullptr, nullptr},
    {kBuyCarriers, "Carriers", &Empire::carriers, nullptr, nullptr},
};

OutputStream& Label(OutputStream& out, const SpendingUnit& unit)
{
    return out << kLabelColor << unit.label << NormalColor;
}

// The most of `unit` the empire can take now: what its count and its room
// still hold.
std::int64_t RoomFor(const Empire& e, const SpendingUnit& unit)
{
    // Worked out in 64 bits: a count of 2,147,483,000 leaves 647. The room method may lower this
    // below zero, so callers raise the final limit to 0.
    std::int64_t bound = kCountLimit - e.*unit.count;
    if (unit.room)
        bound = std::min<std::int64_t>(bound, (e.*unit.room)());
    return bound;
}

// Buys `wanted` units at `price`, held to `most` and to the money and room
// there now.
void ApplyPurchase(Empire& e, const SpendingUnit& unit, std::int64_t wanted, std::int64_t most, std::int64_t price)
{
    // The price must be above 0 here, which BuyUnits ensures. With money 1000 and price 300 the
    // limit is 3, so a wish for 4 buys 3 and leaves 100.
    const std::int64_t now = std::min({most, e.money.Value() / price, RoomFor(e, unit)});
    const std::int64_t bought = std::clamp<std::int64_t>(wanted, 0, std::max<std::int64_t>(now, 0));
    // RoomFor has already kept the sum within 32 bits, so the cast loses nothing.
    e.*unit.count = static_cast<std::int32_t>(e.*unit.count + bought);
    e.money -= bought * price;
}

// Sells `wanted` units at `price`, held to those there now and to what the
// money limit can take.
void ApplySale(Empire& e, const SpendingUnit& unit, std::int64_t wanted, std::int64_t price)
{
    // Units whose price would not fit under the money limit stay with the empire. If 250 more fits
    // and the price is 100, at most 2 are sold.
    const std::int64_t now =
        std::min<std::int64_t>(e.*unit.count, (std::int64_t{Money::kLimit} - e.money.Value()) / price);
    const std::int64_t sold = std::clamp<std::int64_t>(wanted, 0, std::max<std::int64_t>(now, 0));
    e.*unit.count = static_cast<std::int32_t>(e.*unit.count - sold);
    e.money += sold * price;
}

} // namespace

std::span<const SpendingUnit> SpendingUnits() { return kUnits; }

const SpendingUnit* FindSpendingUnit(int item)
{
    for (const SpendingUnit& unit : kUnits)
        if (unit.item == item)
            return &unit;
    // Null also covers the command ship and planets, so callers must test the result before using
    // it.
    return nullptr;
}

void BuyUnits(Empire& e, const SpendingUnit& unit, std::int64_t price, OutputStream& out)
{
    std::int64_t bound = RoomFor(e, unit);
    if (unit.room && (e.*unit.room)() < 1) {
        out << unit.noRoom << "\n";
        return;
    }
    const std::int64_t money = e.money.Value();
    // The second test catches an empty purse when the price is 0 or less, which the first would
    // let through.
    if (money < price || money <= 0) {
        Label(out << "You can not afford any ", unit) << "!\n";
        return;
    }
    // Must stay ahead of the division below, which a price of 0 would break.
    if (price <= 0) {
        out << "No " << unit.label << " are available to buy this year.\n";
        return;
    }
    bound = std::max<std::int64_t>(0, std::min(bound, money / price));
    Label(out << "Buy how many ", unit) << "?  ";
    WriteMax(out, bound) << "  ";
    ApplyPurchase(e, unit, ReadAmount(bound), bound, price);
}

void SellUnits(Empire& e, const SpendingUnit& unit, std::int64_t price, OutputStream& out)
{
    // SpendingPrices::Sell rounds down, so a buying price of 2 gives 0; raising it to 1 also keeps
    // ApplySale from dividing by zero.
    price = std::max<std::int64_t>(price, 1);
    const std::int64_t owned = e.*unit.count;
    if (owned <= 0) {
        Label(out << "You don't own any ", unit) << "!\n";
        return;
    }
    Highlight(out, "Sell") << " how many ";
    Label(out, unit) << "?  ";
    WriteMax(out, owned) << "  ";
    ApplySale(e, unit, ReadAmount(owned), price);
}

void BuildCommandShip(Empire& e, std::int64_t price, OutputStream& out)
{
    if (e.commandShip >= 100) {
        out << "You have already completed work on your command ship!\n";
        return;
    }
    if (e.money.Value() < price) {
        out << "You can't afford to start your command ship now.\n";
        return;
    }
    if (e.commandShip <= 0) {
        out << "You started work on your command ship.  Your workers will automatically add 5% to the strength "
               "of the command ship each year.\n";
        e.commandShip = 5;
    } else {
        out << "You added some strength to your command ship.\n";
        // The sum is made as an int and capped before narrowing, so 98 becomes 100 rather than
        // 103.
        e.commandShip = static_cast<std::int8_t>(std::clamp(e.commandShip + 5, 0, 100));
    }
    // Reached only when work was started or added; both refusals return before any money is taken.
    e.money -= price;
}

} // namespace qel
