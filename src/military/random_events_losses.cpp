// Events that take soldiers, generals, agents and planets, and the thinning
// of generals and agents on crowded government planets.
#include <algorithm>
#include <array>
#include <string_view>

#include "empire/event_lines.h"
#include "empire/report_text.h"
#include "empire/wide_math.h"
#include "military/event_year.h"
#include "military/pirate_roster.h"
#include "military/random_events.h"
#include "terminal/date_time.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"
#include "terminal/system_log.h"

namespace qel {

namespace {

// The first text is printed plain and the second in the given colour; PlanetsLine adds the closing
// mark.
struct Disaster {
    std::string_view how;
    std::string_view what;
    int color;
};
// By rnd(19); 9-18 are captures by the pirate team.
constexpr std::array<Disaster, 9> kDisasters = {{
    {"devastated by a ", "tear in the fabric of space-time", 3},
    {"destroyed in a ", "Supernova Explosion", 11},
    {"swallowed by a ", "hungry sysop", 2},
    {"lost in a ", "Nebular Collapse", 3},
    {"lost in a ", "BBS Crash", 4},
    {"sucked into a ", "black hole", 8},
    {"destroyed in ", "inter-planetary warfare", 12},
    {"eaten by a ", "One-Eyed Purple Planet Eater", 13},
    {"towed away by a ", "Federation Starship", 10},
}};

// Each event that costs a general asks this again, so several in one year cannot take the empire
// below 50 generals.
bool ManyGenerals(const EventYear& y) { return y.e.generals > 50 && y.AfterProtection(); }

// Takes the general without a test of its own; callers must have passed ManyGenerals.
void LoseGeneral(EventYear& y, std::string_view text)
{
    --y.e.generals;
    Highlight(BadMarker(y.out), "1") << text << '\n';
}

// A planet loss above a hundredth of the type cannot come from the draw; it
// is logged and taken as none.
Wide CheckedLoss(Wide d, std::int32_t count, int type)
{
    // PlanetsLost draws below count / 179, which stays within this bound: 1790 planets give a draw
    // under 10 against a limit of 17.
    if (d <= count / 100)
        return d;
    TheSystemLog() << NowText() << ":  random() - planets lost @14:  " << d << " > " << count << " [" << type
                   << "]\n";
    return 0;
}

void PlanetsLine(EventYear& y, Wide total, const std::array<std::int32_t, kPlanetTypes>& lost)
{
    Highlight(BadMarker(y.out), total) << " planet" << (total == 1 ? " was " : "s were ");
    // The planets have already left the empire, and this draw only decides where they went. Draws
    // 0 to 8 destroy them, while 9 to 18 hand them to the pirate team by type and lower its
    // grudge.
    const int how = Rnd(19);
    if (how < static_cast<int>(kDisasters.size())) {
        const Disaster& d = kDisasters[static_cast<std::size_t>(how)];
        y.out << d.how << ColorPair(d.color) << d.what << NormalColor;
    } else {
        y.out << "captured by ";
        ShowPirateName(y.out, y.team);
        for (int t = 0; t < kPlanetTypes; ++t)
            Gain(y.team.planets[static_cast<std::size_t>(t)], lost[static_cast<std::size_t>(t)]);
        GrudgeDrops(y.team, y.e);
    }
    y.out << "!\n";
}

} // namespace

void Deserters(EventYear& y)
{
    if (!(Rnd(1000) <= 50 && y.e.Count(kSupply) > 5 && y.AfterProtection()))
        return;
    // With 30 supply planets the step is 10 and at most 240 soldiers leave. If the empire has
    // fewer soldiers than the draw asks for, nobody does.
    const Wide b = Wide{Rnd(25)} * (y.e.Count(kSupply) / 3);
    if (b <= 0 || y.e.soldiers < b)
        return;
    y.e.soldiers -= static_cast<std::int32_t>(b);
    // The deserters join the pirate team although the printed line does not say so, and the grudge
    // stays as it is.
    Gain(y.team.soldiers, b);
    Highlight(BadMarker(y.out), b) << " soldiers desert your training camps.\n";
}

void Volunteers(EventYear& y)
{
    if (Rnd(1000) > 10)
        return;
    // Five soldiers per planet, so 200 planets bring 1000. There is no draw for the size, only for
    // whether it happens.
    const Wide b = Mul(y.e.TotalPlanets(), 5);
    if (b <= 0)
        return;
    y.e.soldiers = Clamp32(Add(y.e.soldiers, b));
    Highlight(GoodMarker(y.out), b) << " soldiers joined your army.\n";
}

void GeneralCaptured(EventYear& y)
{
    if (!(Rnd(1000) <= 50 && ManyGenerals(y)))
        return;
    // ManyGenerals has just passed, so the count is above 50 and cannot turn negative.
    --y.e.generals;
    Gain(y.team.generals, 1);
    Highlight(BadMarker(y.out), "1") << " general was captured by ";
    ShowPirateName(y.out, y.team) << ".\n";
}

void GeneralHanged(EventYear& y)
{
    if (Rnd(1000) <= 10 && ManyGenerals(y))
        LoseGeneral(y, " general lost a game of Solar Hangman, and was hanged.");
}

void GeneralBungee(EventYear& y)
{
    if (Rnd(1000) <= 10 && ManyGenerals(y))
        LoseGeneral(y, " general was lost bungee-jumping off the cliffs of Raekel IV.");
}

void AgentsCaptured(EventYear& y)
{
    if (!(Rnd(1000) <= 30 && y.e.covertAgents > 500 && y.AfterProtection()))
        return;
    // Up to 3000 agents the bound is a twentieth, so 600 agents risk fewer than 30 and 3000 fewer
    // than 150. Above that it is fixed at 200, however large the corps.
    const Wide c = y.e.covertAgents > 3000 ? Rnd(200) : Rnd(y.e.covertAgents / 20);
    if (c <= 0)
        return;
    y.e.covertAgents -= static_cast<std::int32_t>(c);
    Gain(y.team.covertAgents, c);
    Highlight(BadMarker(y.out), c) << " covert agents were captured by ";
    ShowPirateName(y.out, y.team) << ".\n";
    GrudgeDrops(y.team, y.e);
}

void PressGanged(EventYear& y)
{
    if (!(Rnd(1000) <= 50 && y.e.soldiers > 1000 && y.AfterProtection()))
        return;
    // The loss stays below a twentieth: 2000 soldiers give Rnd(100), so at most 99 go.
    const Wide d = Rnd(y.e.soldiers / 20);
    if (d <= 0)
        return;
    y.e.soldiers -= static_cast<std::int32_t>(d);
    Gain(y.team.soldiers, d);
    Highlight(BadMarker(y.out), d) << " soldiers have been forced to join the ";
    ShowPirateName(y.out, y.team) << " force.\n";
    GrudgeDrops(y.team, y.e);
}

void PlanetsLost(EventYear& y)
{
    if (!(OneIn(90) && y.e.TotalPlanets() >= 91 && y.AfterProtection()))
        return;
    std::array<std::int32_t, kPlanetTypes> lost{};
    Wide total = 0;
    for (int t = 0; t < kPlanetTypes; ++t) {
        const std::int32_t count = y.e.Count(t);
        // Each type is drawn on its own, and small holdings are spared by the division: 358
        // planets of a type give Rnd(2), so at most one is lost.
        const Wide d = CheckedLoss(Rnd(count / 179), count, t);
        // The loss is booked before the total is known. That is harmless to the early return
        // below, since a total of 0 means nothing was taken.
        y.e.Planets(t).count -= static_cast<std::int32_t>(d);
        lost[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(d);
        total += d;
    }
    if (total < 1)
        return;
    if (OneIn(15))
        OfferScreen("Planets");
    PlanetsLine(y, total, lost);
}

// Negative room means that many too many. Only part of the excess dies in one call, so a large
// surplus thins out over several turns.
void OvercrowdedGovernment(Empire& e, OutputStream& out)
{
    const Wide agentRoom = e.AgentRoom();
    const Wide generalRoom = e.GeneralRoom();
    if (agentRoom >= 0 && generalRoom >= 0)
        return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires, and the
    // clamp itself stops the loss at the agents that exist.
    Wide a = std::clamp<Wide>(-agentRoom, 0, std::max(e.covertAgents, 0));
    // An excess of 1 or 2 dies whole, because a third of it would round to 0; an excess of 10
    // costs 3 agents.
    if (a > 2)
        a = a / 3;
    // Generals have no such exception, so an excess of 1 or 2 costs none.
    const Wide g = std::clamp<Wide>(-generalRoom, 0, std::max(e.generals, 0)) / 3;
    e.covertAgents -= static_cast<std::int32_t>(a);
    e.generals -= static_cast<std::int32_t>(g);
    if (a > 0)
        Highlight(out, a) << " covert agents are killed in covert civil wars caused by spy overpopulation.\n";
    if (g > 0)
        Highlight(out, g) << " generals kill each other in military conflicts caused by overpopulation of generals.\n";
}

} // namespace qel
