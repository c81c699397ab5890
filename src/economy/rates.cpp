/*
 * Asks the ruler for the tax and draft rates and for the split of supply production, storing each
 * answer in the Empire before the next question. Numbers are read by ReadAmount with an upper
 * bound and the present value as the default. The split walks kSupplyUnits twice, first to show
 * the shares and then to ask for new ones.
 */
#include "economy/rates.h"

#include <algorithm>
#include <string>

#include "economy/amount_prompt.h"
#include "empire/report_text.h"
#include "screens/menu.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"

namespace qel {

namespace {

// Tried in order; the first that holds is the only one shown. Each draws
// from the random source only when its rate bound is passed.
struct TaxWarning {
    // The bound is exclusive: a rate of exactly 80 is left to the next entry.
    int above;
    int draw;
    const char* text;
};

// Ordered from the highest bound down, so a rate of 85 meets the gravest text first and a milder
// one only if that draw fails.
constexpr TaxWarning kTaxWarnings[] = {
    {80, 100, "A high tax rate may cause violent revolts in your empire."},
    {50, 90, "A high tax rate will cause your citizens to leave the empire."},
    {30, 50, "The citizens are unhappy with the tax rate."},
};

std::int8_t AskRate(std::string_view what, int max, std::int8_t current, OutputStream& out)
{
    out << "How much do want the " << what << " rate to be (0%-" << max << "%)?  ";
    WriteDefault(out, current, "%") << " ";
    // The callers pass a max of 100 or 30, and an amount within that fits std::int8_t.
    const auto rate = static_cast<std::int8_t>(ReadAmount(max, current));
    Highlight(out << "The " << what << " rate is now ", rate) << "%.\n";
    return rate;
}

void WarnOfTaxes(int rate, OutputStream& out)
{
    for (const TaxWarning& warning : kTaxWarnings) {
        if (rate > warning.above && rate - Rnd(warning.draw) > 0) {
            out << warning.text << "\n";
            return;
        }
    }
}

// The menu's unit types, with their slot in `Empire::supplyShares`.
struct SupplyUnit {
    char key;
    const char* label;
    // Slots do not follow menu order: Generals come fourth on the menu but use slot 5.
    std::size_t share;
};

constexpr SupplyUnit kSupplyUnits[] = {
    {'1', "Soldiers", 0}, {'2', "Fighters", 1},       {'3', "Defense Stations", 2},
    {'4', "Generals", 5}, {'8', "Heavy Cruisers", 3}, {'9', "Carriers", 4},
};

const MenuColors kProductionColors{14, 8, 7, 15, 7, 11, 7, 7, 7, 7};

void ShowShares(const Empire& e)
{
    Menu menu("Production", "Supply Production", kProductionColors);
    for (const SupplyUnit& unit : kSupplyUnits) {
        MenuItem* item = menu.AddItem(unit.label, unit.key, unit.key - '0');
        if (item)
            (void)item->AddTextValue(std::to_string(e.supplyShares[unit.share]) + "%");
    }
    menu.Draw();
}

} // namespace

void TaxAndDraft(Empire& empire, OutputStream& out)
{
    empire.taxRate = AskRate("tax", 100, empire.taxRate, out);
    WarnOfTaxes(empire.taxRate, out);
    empire.draftRate = AskRate("draft", 30, empire.draftRate, out);
}

void SupplyProduction(Empire& empire, OutputStream& out)
{
    ShowShares(empire);
    out << "\nEnter the percent of supply production dedicated to\n";
    std::int64_t remaining = 100;
    for (const SupplyUnit& unit : kSupplyUnits) {
        std::int8_t& share = empire.supplyShares[unit.share];
        // An old share is cut to what is left: after 60% has been given out, an old 50 is
        // suggested as 40.
        const std::int64_t suggestion = std::clamp<std::int64_t>(share, 0, remaining);
        out.Width(20) << unit.label;
        out.Width(0);
        WriteSuggestionAndMax(out, suggestion, ";", remaining) << "  ";
        const std::int64_t chosen = ReadAmount(remaining, suggestion);
        share = static_cast<std::int8_t>(chosen);
        // Keeps the total at 100% or less; the ruler may leave a rest undivided.
        remaining -= chosen;
    }
}

} // namespace qel
