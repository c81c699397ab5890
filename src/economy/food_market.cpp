#include "economy/food_market.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/resource.h"
#include "config/settings.h"
#include "economy/amount_prompt.h"
#include "economy/bank.h"
#include "economy/food_rules.h"
#include "empire/bills.h"
#include "empire/report_text.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

constexpr std::int64_t kCountLimit = std::numeric_limits<std::int32_t>::max();

// The price is set once, when the empire comes to the market.
struct Market {
    EconomyContext& context;
    FoodNeed need;
    std::int64_t price;
    std::string_view demand;

    std::int32_t& Stock() { return context.galaxy.foodOnMarket; }
    std::int32_t& Fund() { return context.economy.coordinatorFund; }
};

void Echo(OutputStream& out, std::string_view word) { out << InputColor << word << NormalColor << "\n"; }

void AskHowMuch(OutputStream& out, std::int64_t price, std::string_view verb)
{
    Highlight(out << "\nAt ", price) << " credits per megaton, how many megatons of food would you like to " << verb
                                     << "? \n";
}

// The most megatons the empire can buy: its money, the market's stock and
// what its count can hold, as they stand now.
std::int64_t MostToBuy(const Empire& e, Market& market)
{
    return std::max<std::int64_t>(0, std::min({std::int64_t{e.money.Value()} / market.price,
                                               std::int64_t{market.Stock()}, kCountLimit - e.food}));
}

// Buys `wanted` megatons, held to MostToBuy now.
void ApplyPurchase(Empire& e, Market& market, std::int64_t wanted)
{
    const std::int64_t bought = std::clamp<std::int64_t>(wanted, 0, MostToBuy(e, market));
    const std::int64_t cost = bought * market.price;
    e.money -= cost;
    if (market.Fund() < kCoordinatorFundSaturated)
        market.Fund() = static_cast<std::int32_t>(market.Fund() + cost / 1000);
    e.food = static_cast<std::int32_t>(e.food + bought);
    market.Stock() = static_cast<std::int32_t>(market.Stock() - bought);
}

// Sells `wanted` megatons at `price`, held to the food there now. Neither
// the money nor the market's stock may pass its limit: what would not fit
// would be given away for nothing.
void ApplySale(Empire& e, Market& market, std::int64_t price, std::int64_t wanted)
{
    std::int64_t sold = std::clamp<std::int64_t>(wanted, 0, std::max<std::int32_t>(e.food, 0));
    if (price > 0)
        sold = std::min(sold, (std::int64_t{Money::kLimit} - e.money.Value()) / price);
    sold = std::max<std::int64_t>(0, std::min(sold, kCountLimit - market.Stock()));
    const std::int64_t takings = sold * price;
    e.money += takings;
    market.Fund() = static_cast<std::int32_t>(std::max<std::int64_t>(0, market.Fund() - takings / 1000));
    e.food = static_cast<std::int32_t>(e.food - sold);
    market.Stock() = static_cast<std::int32_t>(market.Stock() + sold);
}

void Buy(Empire& e, Market& market, OutputStream& out)
{
    Echo(out, "Buy");
    AskHowMuch(out, market.price, "buy");
    const std::int64_t most = MostToBuy(e, market);
    const std::int64_t suggestion = std::clamp<std::int64_t>(market.need.Total() - e.food, 0, most);
    WriteSuggestionAndMax(out, suggestion, "; ", most) << "  ";
    ApplyPurchase(e, market, ReadAmount(most, suggestion));
}

void Sell(Empire& e, Market& market, OutputStream& out)
{
    Echo(out, "Sell");
    const std::int64_t price = FoodSellingPrice(market.price);
    AskHowMuch(out, price, "sell");
    const std::int64_t food = std::max<std::int32_t>(e.food, 0);
    WriteSuggestionAndMax(out, 0, "; ", food) << "  ";
    ApplySale(e, market, price, ReadAmount(food));
}

void WriteMarketLine(const Empire& e, Market& market, OutputStream& out)
{
    Highlight(out << "Current quantity available is ", market.Stock()) << ".  Food is in " << market.demand
                                                                        << " demand.\n";
    Highlight(out << "You currently have ", e.food) << " megatons of food.\n";
    WriteChoiceLetter(out << "Would you like to ", 'B') << "uy, ";
    WriteChoiceLetter(out, 'S') << "ell, ";
    WriteChoiceLetter(out, 'V') << "isit the bank, or ";
    WriteChoiceLetter(out, 'C') << "ontinue?  ";
}

// Trades until the ruler continues.
void TradeFood(Empire& e, Market& market, OutputStream& out)
{
    for (;;) {
        WriteMarketLine(e, market, out);
        switch (ChooseKey("CVBS")) {
        case 'B': Buy(e, market, out); break;
        case 'S': Sell(e, market, out); break;
        case 'V':
            Echo(out, "Visit Bank");
            VisitBank(e, market.context.bank, out);
            break;
        default:
            Echo(out, "Continue");
            out << "\n";
            return;
        }
    }
}

// The marks that one feeding sets; a ruler who reconsiders gets them back
// as they were before.
struct FeedingMarks {
    std::uint8_t troubleFlags;
    std::int8_t militaryPayShortfall;
    std::int32_t unfed;

    static FeedingMarks Of(const Empire& e)
    {
        return {e.troubleFlags, e.militaryPayShortfall, e.yearTroubleData.back()};
    }
    void RestoreTo(Empire& e) const
    {
        e.troubleFlags = troubleFlags;
        e.militaryPayShortfall = militaryPayShortfall;
        e.yearTroubleData.back() = unfed;
    }
};

std::int64_t AskRation(std::int64_t food, std::int64_t need, OutputStream& out)
{
    const std::int64_t suggestion = std::min(food, need);
    WriteDefault(out << "How much will you give? ", suggestion) << "  ";
    return ReadAmount(food, suggestion);
}

// Feeds out of `food`; true when everyone got all they need.
bool FeedPeople(Empire& e, std::int64_t need, std::int64_t& food, OutputStream& out)
{
    if (need <= 0)
        return true;
    Highlight(out << "Your people require ", need) << " megatons of food.\n";
    const std::int64_t given = AskRation(food, need, out);
    food -= given;
    if (given >= need)
        return true;
    e.troubleFlags |= kTroubleFoodShortage;
    e.yearTroubleData.back() = static_cast<std::int32_t>(std::max<std::int64_t>(0, e.population * (need - given) / need));
    return false;
}

bool FeedArmy(Empire& e, std::int64_t need, std::int64_t& food, OutputStream& out)
{
    if (need <= 0)
        return true;
    Highlight(out << "\nYour Army needs ", need) << " megatons of food.\n";
    const std::int64_t given = AskRation(food, need, out);
    food -= given;
    if (given >= need)
        return true;
    const std::int64_t shortfall = -((need - given) * 39 / need);
    if (shortfall < e.militaryPayShortfall)
        e.militaryPayShortfall = static_cast<std::int8_t>(shortfall);
    e.troubleFlags |= kTroubleMilitaryPayShort;
    return false;
}

// True when the step is over; false when the ruler goes back to the market
// with nothing eaten.
bool Feed(Empire& e, const FoodNeed& need, OutputStream& out)
{
    const FeedingMarks before = FeedingMarks::Of(e);
    const std::int64_t start = e.food;
    std::int64_t food = start;
    const bool peopleFed = FeedPeople(e, need.people, food, out);
    const bool armyFed = FeedArmy(e, need.army, food, out);
    if (!peopleFed || !armyFed) {
        out << "\nFailure to feed your people/army will lead to civil war and/or loss of forces.\n";
        // Without any input to come, reconsidering would come back here for
        // ever.
        if (AskYesNo("Do you wish to reconsider your actions", Enter::MeansYes) && !Keys().Disabled()) {
            before.RestoreTo(e);
            return false;
        }
    }
    // What was given comes out of the food there now: another node may
    // have taken or brought food while the ruler answered.
    const std::int64_t eaten = std::clamp<std::int64_t>(start - food, 0, std::max<std::int32_t>(e.food, 0));
    e.food = static_cast<std::int32_t>(e.food - eaten);
    return true;
}

} // namespace

void FoodStep(Empire& empire, EconomyContext& context, OutputStream& out)
{
    const std::string name = Resource(Setting::FoodMarketName).AsText();
    out << "\nWelcome to " << ColorPair{14} << name << NormalColor << "\n";
    const FoodNeed need = FoodNeedOf(empire);
    if (FoodCapacity(empire) < need.Total() && empire.food / 3 < need.Total()) {
        out << ColorPair{3}
            << "Your advisors inform you that your food planets do not produce enough food for you to be "
               "self-sufficient."
            << NormalColor << "\n";
    }
    const std::int64_t price = FoodPrice(MarketPosition(empire, context.galaxy.foodOnMarket));
    Market market{context, need, price, DemandWord(price)};
    do {
        TradeFood(empire, market, out);
    } while (!Feed(empire, need, out));
}

} // namespace qel
