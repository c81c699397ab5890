// The year's events: choosing the pirate team, the revolt, and the order of
// the rest.
#include "military/random_events.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "empire/event_lines.h"
#include "empire/report_text.h"
#include "empire/research.h"
#include "empire/wide_math.h"
#include "military/event_year.h"
#include "military/pirate_roster.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"

namespace qel {

namespace {

// ChoosePirateTeamFor splits its draw into a multiple of this span and a remainder.
constexpr Wide kDrawSpan = 32768;

struct Leader {
    std::string_view name;
    int color;
};
// By rnd(40); anything past them is the pirate team itself.
constexpr std::array<Leader, 8> kLeaders = {{{"", 0},
                                             {"Orlin Vask", 11},
                                             {"Emperor Reko", 13},
                                             {"Dorn Halvey", 14},
                                             {"Brodo Ziml", 9},
                                             {"King Jello", 2},
                                             {"a Talking Horse", 3},
                                             {"Ziggy the Dinosaur", 6}}};

// RunRandomEvents calls these in this order on the same empire, so a later event tests what the
// earlier ones left behind.
constexpr std::array<YearEvent, 17> kEvents = {
    Thieves,        StolenCruisers, AuntEdna,      HighTaxRiots,    FoodLost,      HarshWeather,
    Birthday,       PumpingAccident, BurpingAdvisor, Deserters,     Volunteers,    GeneralCaptured,
    GeneralHanged,  GeneralBungee,  AgentsCaptured, PressGanged,    PlanetsLost,
};

// The weight is the team number times its grudge, so for a grudge of 2 team 9 weighs 18 and team 1
// weighs 2. A negative grudge counts as 0, and the empire number is clamped before it serves as an
// index.
Wide Weight(const PirateTeam& team, int number, const Empire& e)
{
    const std::size_t slot = static_cast<std::size_t>(std::clamp<int>(e.empireNumber, 0, kEmpireSlots - 1));
    return Wide{number} * std::max<Wide>(team.grudge[slot], 0);
}

// The equality with half the interval, rounded down, picks a single turn count: with 15 turns it
// is 7. An empire that is not planet master also needs a team with less than a hundredth of its
// planets, so 950 planets ask for a team below 9.
bool RevoltDue(const EventYear& y)
{
    const GalaxyRecord& galaxy = Galaxy();
    return y.e.turnsUsedToday == galaxy.turnsPerInterval / 2 && y.AfterProtection()
        && (galaxy.planetMaster == y.e.empireNumber || PirateTotalPlanets(y.team) < y.e.TotalPlanets() / 100);
}

void Revolt(EventYear& y)
{
    if (!RevoltDue(y))
        return;
    if (OneIn(5))
        OfferScreen("Revolt");
    std::array<std::int32_t, kPlanetTypes> revolting{};
    Wide sum = 0;
    for (int t = 0; t < kPlanetTypes; ++t) {
        const Wide n = std::min<Wide>(y.e.Count(t), 300);
        // The tax is divided first, so a rate below 10 gives 0. At rate 45 with 300 planets the
        // bound is 4 * 300 / 100 = 12.
        const Wide m = std::min<Wide>(y.e.taxRate / 10 * n / 100, 20);
        // The n - 1 limit leaves the empire at least one planet of a type it owns; for a type with
        // none the limit is -1, which the outer max lifts to 0.
        const Wide r = std::max<Wide>(std::min<Wide>(Rnd(static_cast<std::int32_t>(m)), n - 1), 0);
        revolting[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(r);
        sum += r;
    }
    if (sum <= 0)
        return;
    for (int t = 0; t < kPlanetTypes; ++t)
        y.e.Planets(t).count -= revolting[static_cast<std::size_t>(t)];
    Highlight(BadMarker(y.out), sum) << " planets revolt under the leadership of ";
    const int leader = Rnd(40);
    // Draws 1 to 7 name a leader and the planets are simply gone. With any other draw the pirate
    // team receives them, type by type, and its grudge drops.
    if (leader >= 1 && leader < static_cast<int>(kLeaders.size())) {
        const Leader& l = kLeaders[static_cast<std::size_t>(leader)];
        y.out << ColorPair(l.color) << l.name << NormalColor;
    } else {
        for (int t = 0; t < kPlanetTypes; ++t)
            Gain(y.team.planets[static_cast<std::size_t>(t)], revolting[static_cast<std::size_t>(t)]);
        GrudgeDrops(y.team, y.e);
        ShowPirateName(y.out, y.team);
    }
    y.out << ".\n";
}

} // namespace

int ChoosePirateTeamFor(const Empire& e)
{
    Wide total = 0;
    for (int i = 1; i <= kPirateTeams; ++i)
        total += Weight(Pirate(i), i, e);
    // For a total of 100000 the high part is Rnd(4) and the low part Rnd(1697), which reach at
    // most 3 * 32768 + 1696 = 100000, the total itself.
    const Wide high = Rnd(static_cast<std::int32_t>(Clamp32(total / kDrawSpan + 1)));
    Wide d = high * kDrawSpan + Rnd(static_cast<std::int32_t>(total % kDrawSpan + 1));
    for (int i = 1; i <= kPirateTeams; ++i) {
        // Each weight uses up part of the draw, and the team that brings it to 0 or below is
        // chosen. With weights 4 and 6 a draw of 7 goes to 3, then -3, so team 2 is taken.
        d -= Weight(Pirate(i), i, e);
        if (d <= 0)
            return i;
    }
    return 1;
}

void RunRandomEvents(Empire& empire, int team, OutputStream& out)
{
    EventYear year{empire, Pirate(team), out};
    Revolt(year);
    // The revolt has already run by now. An empire worth less than a twentieth of the team, such
    // as 9000 against 200000, is spared the remaining events.
    if (empire.NetWorth() < PirateNetWorth(year.team) / 20)
        return;
    for (YearEvent event : kEvents)
        event(year);
}

void RandomEventsAndResearchStep(Empire& empire, OutputStream& out)
{
    // The choice of a team needs an active one; research, overcrowding and the arms traders go
    // ahead either way.
    if (ActivePirateTeams() > 0)
        RunRandomEvents(empire, ChoosePirateTeamFor(empire), out);
    Research(empire, out);
    OvercrowdedGovernment(empire, out);
    ArmsTraders(empire, out);
}

// Lowers by one, never below 0, the grudge that Weight reads, so a team that has just taken
// something is less likely to be drawn again. An empire number outside the grudge table changes
// nothing.
void GrudgeDrops(PirateTeam& team, const Empire& empire)
{
    if (empire.empireNumber < 0 || empire.empireNumber >= static_cast<int>(team.grudge.size()))
        return;
    std::int16_t& grudge = team.grudge[static_cast<std::size_t>(empire.empireNumber)];
    if (grudge > 0)
        --grudge;
}

} // namespace qel
