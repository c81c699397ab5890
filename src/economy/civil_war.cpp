/*
 * Applies the losses of a bad year. CivilWarStep runs CivilUnrest first and MilitaryPay second, so
 * deserters are a share of the units that unrest has left. CivilUnrest picks its cause from
 * troubleFlags, takes planets, people and units from the empire at once, and gathers the amounts
 * in an UnrestOutcome and two QuantityLists. Those then go to ReportUnrest, and AfterCivilWar
 * follows only when planets were lost.
 */
#include "economy/civil_war.h"

#include <algorithm>
#include <string_view>

#include "economy/civil_war_report.h"
#include "empire/report_text.h"
#include "empire/wide_math.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

std::int32_t PercentOf(std::int32_t count, std::int64_t percent)
{
    // The result is cut to a whole number, so small counts can escape: 5 per cent of 19 is 0.
    return Clamp32(Mul(count, std::clamp<Wide>(percent, 0, 100)) / 100);
}

std::string_view MoneySeverity(Wide p)
{
    // Each bound belongs to the next word: exactly 20 is already "small".
    if (p < 20)
        return "minor";
    if (p < 30)
        return "small";
    if (p < 50)
        return "large";
    if (p < 70)
        return "major";
    return "disastrous";
}

std::string_view FoodSeverity(Wide p)
{
    if (p < 10)
        return "inconsequential";
    if (p < 20)
        return "minor";
    return "major";
}

// Takes `n` planets of type `t` from the empire back to the planet market.
void LosePlanets(Empire& e, int t, Wide n, QuantityList& lost, UnrestOutcome& outcome)
{
    if (n <= 0)
        return;
    PlanetEntry& entry = e.Planets(t);
    // The caller keeps `n` within the count held, so the count does not fall below 0.
    entry.count = Clamp32(entry.count - n);
    GalaxyRecord& galaxy = Galaxy();
    galaxy.planetsOnMarket = Clamp32(Add(galaxy.planetsOnMarket, n));
    lost.Add(n, PlanetName(t));
    outcome.planetsLost += n;
}

Wide KillPeople(Empire& e, Wide percent)
{
    // The clamp is needed because UnpaidUpkeep can pass more than 100 per cent.
    const Wide killed = Mul(e.population, std::clamp<Wide>(percent, 0, 100)) / 100;
    e.population = Clamp32(e.population - killed);
    return killed;
}

UnrestReport UnpaidUpkeep(Empire& e, QuantityList& planets, QuantityList& units, UnrestOutcome& outcome)
{
    e.RaiseInsurgency();
    for (int t = 0; t < kPlanetTypes; ++t) {
        // No more planets go than are held, whatever planetsToLose asks for.
        const Wide toLose = e.planetsToLose[static_cast<std::size_t>(t)];
        LosePlanets(e, t, std::min<Wide>(toLose, e.Count(t)), planets, outcome);
    }
    // A damaged divisor of 0 (every planet gone) divides by 1; the losses
    // below never take more than everything.
    outcome.percent = Div(Mul(outcome.planetsLost, 100), e.TotalPlanets());
    // The percentage is measured against the planets left, not those held before: losing 20 of 100
    // gives 2,000 / 80 = 25, and losing 60 gives 150. Without lost planets it is 0, and so are the
    // losses of people and units.
    outcome.peopleKilled = KillPeople(e, outcome.percent);
    LoseUnitsPercent(e, outcome.percent, units);
    outcome.civilWar = outcome.planetsLost > 0;
    if (outcome.civilWar)
        return {"money", MoneySeverity(outcome.percent)};
    return {"unemployment", {}};
}

UnrestReport FoodShortage(Empire& e, QuantityList& planets, QuantityList& units, UnrestOutcome& outcome)
{
    const Wide unfed = e.yearTroubleData[13];
    // Held to 30 per cent, and 0 for an empire without people. With 50 unfed out of 400 it is 12.
    // It must be worked out before KillPeople lowers the population.
    const Wide p = e.population == 0 ? 0 : std::clamp<Wide>(Mul(unfed, 100) / e.population, 0, 30);
    outcome.percent = p;
    outcome.peopleKilled = KillPeople(e, p);
    e.RaiseInsurgency();
    // Each type is cut separately and rounded down: at 12 per cent, 8 planets lose none and 9 lose
    // one. An empire with few planets of each type may thus see riots but no civil war.
    for (int t = 0; t < kPlanetTypes; ++t)
        LosePlanets(e, t, Mul(e.Count(t), p) / 100, planets, outcome);
    LoseUnitsPercent(e, p, units);
    outcome.civilWar = outcome.planetsLost > 0;
    if (outcome.civilWar)
        return {"food", FoodSeverity(p)};
    return {"food shortages", {}};
}

void Desert(std::int32_t lost, std::string_view text, OutputStream& out)
{
    if (lost > 0)
        Highlight(out, lost) << text << '\n';
}

} // namespace

bool UnitLosses::Any() const
{
    return soldiers > 0 || fighters > 0 || defenseStations > 0 || heavyCruisers > 0 || generals > 0
        || carriers > 0;
}

UnitLosses UnitLossesOf(const Empire& e, std::int64_t percent)
{
    // The values follow the order of the fields in UnitLosses; as all share one type, a swap would
    // go unnoticed by the compiler.
    return UnitLosses{PercentOf(e.soldiers, percent),        PercentOf(e.fighters, percent),
                      PercentOf(e.defenseStations, percent), PercentOf(e.heavyCruisers, percent),
                      PercentOf(e.generals, percent),        PercentOf(e.carriers, percent)};
}

namespace {

void TakeUnits(Empire& e, const UnitLosses& l)
{
    // Plain subtraction is enough because the losses were worked out from these same counts.
    e.soldiers -= l.soldiers;
    e.fighters -= l.fighters;
    e.defenseStations -= l.defenseStations;
    e.heavyCruisers -= l.heavyCruisers;
    e.generals -= l.generals;
    e.carriers -= l.carriers;
}

} // namespace

void LoseUnitsPercent(Empire& e, std::int64_t percent, QuantityList& lost)
{
    const UnitLosses l = UnitLossesOf(e, percent);
    TakeUnits(e, l);
    lost.Add(l.soldiers, "soldier");
    lost.Add(l.fighters, "fighter");
    lost.Add(l.defenseStations, "defense station");
    lost.Add(l.heavyCruisers, "heavy cruiser");
    lost.Add(l.generals, "general");
    lost.Add(l.carriers, "carrier");
}

UnrestOutcome CivilUnrest(Empire& e, OutputStream& out)
{
    UnrestOutcome outcome;
    QuantityList planets(QuantityList::Options{QuantityList::Zeros::Skip, QuantityList::Plurals::Leave, {}});
    QuantityList units;
    UnrestReport report;
    // Unpaid upkeep takes precedence: with both bits set, the food shortage has no effect here.
    if ((e.troubleFlags & kTroubleLosePlanets) != 0)
        report = UnpaidUpkeep(e, planets, units, outcome);
    else if ((e.troubleFlags & kTroubleFoodShortage) != 0)
        report = FoodShortage(e, planets, units, outcome);
    else
        return outcome;
    outcome.handled = true;
    ReportUnrest(e, outcome, report, planets, units, out);
    if (outcome.civilWar)
        AfterCivilWar(e, outcome, out);
    return outcome;
}

void MilitaryPay(Empire& e, OutputStream& out)
{
    const int s = e.effectivenessAfterShortfall;
    if (s >= 0) {
        // The shortfall is added, so it has to be negative to lower effectiveness.
        e.effectiveness = static_cast<std::int8_t>(std::clamp(e.effectiveness + e.militaryPayShortfall, 0, 100));
        return;
    }
    e.effectiveness = 0;
    if ((e.troubleFlags & kTroubleMilitaryPayShort) == 0)
        return;
    // The deficit below zero becomes the percentage of deserters, at most 20: a value of -35 costs
    // 200 of 1,000 soldiers.
    const UnitLosses l = UnitLossesOf(e, std::clamp(-s, 0, 20));
    TakeUnits(e, l);
    Desert(l.soldiers, " troops desert you.", out);
    Desert(l.generals, " generals leave your army.", out);
    Desert(l.fighters, " fighters decay due to lack of maintainance funds.", out);
    Desert(l.heavyCruisers, " heavy cruisers decompose due to lack of funds.", out);
    Desert(l.defenseStations, " defense stations fall into ruins.", out);
    Desert(l.carriers, " carriers are no longer functional.", out);
    if (l.Any())
        SeparatorLine(out);
}

void CivilWarStep(Empire& empire, OutputStream& out)
{
    (void)CivilUnrest(empire, out);
    MilitaryPay(empire, out);
}

} // namespace qel
