// What the ruler is told about a year's production.
#include "empire/production.h"
#include "empire/quantity_list.h"
#include "empire/report_text.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

// An empire with food planets but no harvest gets the "NO" line; one without either gets no line
// at all.
void ReportFood(const Empire& e, const ProductionResult& r, OutputStream& out)
{
    if (e.planets[kFood].count <= 0 && r.foodGrown <= 0) {
        return;
    }
    if (r.foodGrown < 1) {
        Highlight(out, "NO") << " megatons of food were grown, due to excessive pollution.\n";
    } else {
        Highlight(out, r.foodGrown) << " megatons of food grown.\n";
    }
}

// Amounts of 0 drop out of the list, and if nothing is left the sentence ends in "nothing".
// Leftover supply points appear as the credits at the end.
void ReportSupplies(const Empire& e, const ProductionResult& r, OutputStream& out)
{
    if (e.planets[kSupply].count == 0) {
        return;
    }
    QuantityList list;
    list.Add(r.soldiersBuilt, "soldier");
    list.Add(r.fightersBuilt, "fighter");
    list.Add(r.stationsBuilt, "defense station");
    list.Add(r.cruisersBuilt, "heavy cruiser");
    list.Add(r.generalsBuilt, "general");
    list.Add(r.carriersBuilt, "carrier");
    list.Add(r.supplyCredits, "credit");
    out << "Your supply planets produce " << list << ".\n";
}

// Production never reports tourism below 0, so planets without income mean that insurgency,
// pollution or the draws used it all up.
void ReportTourism(const Empire& e, const ProductionResult& r, OutputStream& out)
{
    if (e.planets[kTourism].count <= 0 && r.tourismIncome <= 0) {
        return;
    }
    if (r.tourismIncome > 0) {
        Highlight(out, r.tourismIncome) << " credits have been earned from tourist attractions.\n";
    } else {
        Highlight(out, "NO") << " credits have been earned from tourist attractions,\n"
                             << "   possibly due to the poor conditions in your empire.\n";
    }
}

// An income line, shown when the empire owns planets of the type or the
// income came in anyway.
void ReportIncome(std::int32_t planets, std::int32_t income, std::string_view text, OutputStream& out)
{
    if (planets > 0 || income > 0) {
        Highlight(out, income) << text << '\n';
    }
}

void ReportPollution(const ProductionResult& r, OutputStream& out)
{
    // Only the net effect is told: 30 released and 50 removed read as 20 removed, and equal
    // amounts give no line. The difference is taken in 64 bits so that it cannot overflow.
    const std::int64_t change = std::int64_t{r.pollutionReleased} - r.pollutionRemoved;
    if (change == 0) {
        return;
    }
    Highlight(out, change > 0 ? change : -change) << " exatons of pollutants have been "
        << (change > 0 ? "released into" : "removed from") << " the galactic atmosphere.\n";
}

} // namespace

// Runs on the empire as Produce left it. That is fine for the checks on planet counts, since
// production changes stocks, money and pollution but not the planets. Taxes come last, set off by
// an empty line, and are left out when there were none.
void ReportProduction(const Empire& e, const ProductionResult& r, OutputStream& out)
{
    ReportFood(e, r, out);
    ReportSupplies(e, r, out);
    ReportIncome(e.planets[kOre].count, r.oreIncome, " credits worth of ore has been mined.", out);
    ReportTourism(e, r, out);
    ReportIncome(e.planets[kUrban].count, r.urbanIncome,
                 " credits were collected as trade taxes on urban planets.", out);
    ReportIncome(e.planets[kPetroleum].count, r.petroleumIncome,
                 " credits have been earned from petroleum pumping.", out);
    ReportPollution(r, out);
    if (r.taxIncome > 0) {
        Highlight(out << "\nYou collect ", r.taxIncome) << " credits in taxes.\n";
    }
}

// Produce must come first: the report only reads the result and changes nothing in the empire.
ProductionResult ProductionStep(Empire& empire, GalaxyEconomy& galaxy, OutputStream& out)
{
    const ProductionResult result = Produce(empire, galaxy);
    ReportProduction(empire, result, out);
    return result;
}

} // namespace qel
