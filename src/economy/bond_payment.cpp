#include "economy/bond_payment.h"

#include <algorithm>
#include <span>
#include <vector>

#include "economy/spending_prices.h"
#include "messages/report_out.h"

namespace qel {

namespace {

// One kind of asset sold in a pass: `batch` of it when more than `keep`
// are held, at `price` each.
struct Sale {
    std::int32_t* count;
    std::int64_t batch;
    std::int64_t keep;
    std::int64_t price;
};

// Takes what it can of `due` from a money value; what is still owed.
std::int64_t TakeFrom(Money& money, std::int64_t due)
{
    const std::int64_t taken = std::clamp<std::int64_t>(money.Value(), 0, due);
    money -= taken;
    return due - taken;
}

// One pass over the assets; false when nothing could be sold.
bool SellPass(std::int64_t& owed, std::span<const Sale> sales)
{
    bool sold = false;
    for (const Sale& sale : sales) {
        if (owed <= 0)
            break;
        if (*sale.count <= sale.keep)
            continue;
        *sale.count = static_cast<std::int32_t>(*sale.count - sale.batch);
        owed -= sale.batch * sale.price;
        sold = true;
    }
    return sold;
}

std::vector<Sale> SalesOf(Empire& e, const SpendingPrices& prices)
{
    std::vector<Sale> sales = {
        {&e.soldiers, 100, 100, prices.Sell(kBuySoldiers)},
        {&e.fighters, 100, 100, prices.Sell(kBuyFighters)},
        {&e.defenseStations, 100, 100, prices.Sell(kBuyDefenseStations)},
        {&e.generals, 10, 10, prices.Sell(kBuyGenerals)},
        {&e.heavyCruisers, 100, 100, prices.Sell(kBuyHeavyCruisers)},
        {&e.carriers, 10, 10, prices.Sell(kBuyCarriers)},
        {&e.covertAgents, 10, 10, prices.Sell(kBuyCovertAgents)},
        {&e.food, 100, 100, 2},                 // 100 megatons for 200 credits
        {&e.population, 10, 100, 10},           // millions: 10 million for 100
    };
    for (PlanetEntry& entry : e.planets)
        sales.push_back({&entry.count, 1, 10, prices.Sell(kBuyPlanets)});
    return sales;
}

} // namespace

std::int64_t CollectBondPayment(Empire& issuer, std::int64_t due, bool inflation)
{
    std::int64_t owed = TakeFrom(issuer.money, due);
    if (owed > 0 && issuer.bank.Value() > 0)
        owed = TakeFrom(issuer.bank, owed);
    bool soldAssets = false;
    if (owed > 0) {
        const std::vector<Sale> sales = SalesOf(issuer, PricesFor(issuer, inflation));
        while (owed > 0 && SellPass(owed, sales))
            soldAssets = true;
        // A sale that brought more than was owed leaves the change.
        if (owed < 0) {
            issuer.money += -owed;
            owed = 0;
        }
    }
    ReportOut report(issuer.empireNumber);
    report << due << " credits were taken from you to pay for for bond payoffs.";
    if (soldAssets)
        report << "  Some of your assets had to be sold to get cash for this expense.";
    report << "\n";
    return due - owed;
}

} // namespace qel
