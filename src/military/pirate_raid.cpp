/*
 * Runs a pirate raid from the choice of a team to the closing report. PirateRaid asks for credits
 * and forces, cuts the answers to what the empire still holds, turns the credits into a strength,
 * and lets FightRaid wear down both sides round by round. RaidOutcome scores the survivors, and
 * that one score decides between Victory and Defeat, sets the size of the loot and picks the verb.
 * The losses are charged to the empire before the loot is worked out.
 */
#include "military/pirate_raid.h"

#include <algorithm>
#include <array>
#include <string>

#include "config/resource.h"
#include "config/settings.h"
#include "economy/amount_prompt.h"
#include "empire/event_lines.h"
#include "empire/quantity_list.h"
#include "messages/news_stream.h"
#include "military/attack_effects.h"
#include "military/pirate_roster.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/user_stream.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr int kWeakest = 200;
constexpr int kStrongest = 1000;
constexpr std::int64_t kPlanetsPerTypeAtMost = 100;

std::int32_t Lose(std::int32_t stock, std::int64_t loss)
{
    return static_cast<std::int32_t>(std::max<std::int64_t>(stock - loss, 0));
}

// Defense stations do not count here: a team left with nothing else ends the fight, though its
// stations can still be hit and looted.
bool TeamFights(const PirateTeam& t) { return t.soldiers > 0 || t.heavyCruisers > 0 || t.fighters > 0; }

// Both sides' starting numbers added together, by type. They stay fixed through the fight, so a
// hit costs the same in the last round as in the first.
struct Pools {
    std::int64_t soldiers = 0, fighters = 0, cruisers = 0;
};

// One round's seven draws, made whether or not their tests can succeed.
void FightRound(RaidFleet& f, PirateTeam& t, int strength, const Pools& pools)
{
    // With strength 200 this hit lands about 18 times in 100, with 1000 about 91. A pool of 8000
    // soldiers makes it cost 101, and the + 1 lets small pools lose something too.
    if (Rnd(1100) < strength && t.soldiers > 0)
        t.soldiers = Lose(t.soldiers, pools.soldiers / 80 + 1);
    if (Rnd(1300) < strength && t.heavyCruisers > 0)
        t.heavyCruisers = Lose(t.heavyCruisers, pools.cruisers / 80 + 1);
    if (Rnd(1200) < strength && t.fighters > 0)
        t.fighters = Lose(t.fighters, pools.fighters / 80 + 1);
    if (Rnd(1200) < strength && t.defenseStations > 0)
        t.defenseStations = Lose(t.defenseStations, t.defenseStations / 80 + 1);
    // The fleet's risk is 80 in 500, or 16 percent, for each type and does not depend on the
    // strength bought. No floor is applied here, so a count can pass below 0 until PirateRaid
    // raises it again.
    if (Rnd(500) < 80 && f.soldiers > 0)
        f.soldiers = static_cast<std::int32_t>(f.soldiers - (pools.soldiers / 80 + 1));
    if (Rnd(500) < 80 && f.cruisers > 0)
        f.cruisers = static_cast<std::int32_t>(f.cruisers - (pools.cruisers / 80 + 1));
    if (Rnd(500) < 80 && f.fighters > 0)
        f.fighters = static_cast<std::int32_t>(f.fighters - (pools.fighters / 80 + 1));
}

bool FightOn(const RaidFleet& f, const PirateTeam& t, const Pools& pools, int rounds)
{
    // One type above half its sent number is enough to hold. A type that was not sent compares 0
    // with 0 and cannot hold the line.
    const bool holding =
        f.soldiers > f.soldiers0 / 2 || f.cruisers > f.cruisers0 / 2 || f.fighters > f.fighters0 / 2;
    const std::int64_t standing = std::int64_t{f.soldiers} + f.cruisers + f.fighters;
    // The fleet must also keep a fifth of the pooled forces: 1000 sent against 9000 is below 10000
    // / 5 and breaks off after the first round.
    return rounds < kMaxRaidRounds && holding && TeamFights(t)
        && (pools.soldiers + pools.cruisers + pools.fighters) / 5 <= standing;
}

// The fleet: the three numbers asked after the credits.
RaidFleet AskFleet(const Empire& a)
{
    RaidFleet f;
    f.soldiers0 = f.soldiers = AskFleetNumber("Soldiers", a.soldiers, a.soldiers);
    f.fighters0 = f.fighters = AskFleetNumber("Fighters", a.fighters, a.fighters);
    f.cruisers0 = f.cruisers = AskFleetNumber("Cruisers", a.heavyCruisers, a.heavyCruisers);
    return f;
}

// The fleet cut down to what the empire holds.
RaidFleet HeldOf(const RaidFleet& asked, const Empire& a)
{
    RaidFleet f;
    f.soldiers0 = f.soldiers = std::clamp(asked.soldiers0, 0, std::max(a.soldiers, 0));
    f.fighters0 = f.fighters = std::clamp(asked.fighters0, 0, std::max(a.fighters, 0));
    f.cruisers0 = f.cruisers = std::clamp(asked.cruisers0, 0, std::max(a.heavyCruisers, 0));
    return f;
}

// A noun with its plural ending for `count`, for a list that adds none.
std::string Counted(std::int64_t count, std::string_view noun)
{
    return std::string(noun) + (count == 1 ? "" : "s");
}

QuantityList LossList(const RaidFleet& f)
{
    QuantityList lost({QuantityList::Zeros::Skip, QuantityList::Plurals::Add, ColorPair(11)});
    (void)lost.Add(f.soldiers0 - f.soldiers, "soldier");
    (void)lost.Add(f.fighters0 - f.fighters, "fighter");
    (void)lost.Add(f.cruisers0 - f.cruisers, "heavy cruiser");
    return lost;
}

const char* VictoryVerb(int w)
{
    if (w > 10)
        return "slaughtered";
    if (w >= 9)
        return "crushed";
    if (w >= 6)
        return "humiliated";
    return "defeated";
}

struct Stock {
    std::int32_t Empire::*mine;
    std::int32_t PirateTeam::*theirs;
    const char* noun;
};

const std::array<Stock, 7> kStocks = {{
    {&Empire::soldiers, &PirateTeam::soldiers, "soldier"},
    {&Empire::fighters, &PirateTeam::fighters, "fighter"},
    {&Empire::defenseStations, &PirateTeam::defenseStations, "defense station"},
    {&Empire::heavyCruisers, &PirateTeam::heavyCruisers, "heavy cruiser"},
    {&Empire::carriers, &PirateTeam::carriers, "carrier"},
    {&Empire::generals, &PirateTeam::generals, "general"},
    {&Empire::covertAgents, &PirateTeam::covertAgents, "covert agent"},
}};

// Moves planets, stocks, food and credits to the raider; the loot list.
QuantityList TakeLoot(Empire& a, PirateTeam& t, int divisor)
{
    QuantityList loot({QuantityList::Zeros::Skip, QuantityList::Plurals::Leave, ColorPair(14)});
    std::int64_t planets = 0;
    for (int type = 0; type < kPlanetTypes; ++type) {
        std::int32_t& theirs = t.planets[static_cast<std::size_t>(type)];
        // Integer division leaves small holdings untouched: with divisor 7, 6 planets yield 0, 50
        // yield 7 and 900 yield the cap of 100.
        const std::int64_t n = std::clamp<std::int64_t>(theirs / divisor, 0, kPlanetsPerTypeAtMost);
        AddToStock(a.Planets(type).count, n);
        theirs = Lose(theirs, n);
        planets += n;
    }
    (void)loot.Add(planets, Counted(planets, "planet"));
    (void)loot.Add(t.food, "megatons of food");
    AddToStock(a.food, t.food);
    t.food = 0;
    for (const Stock& stock : kStocks) {
        const std::int64_t n = (t.*stock.theirs) / divisor;
        (void)loot.Add(n, Counted(n, stock.noun));
        AddToStock(a.*stock.mine, n);
        t.*stock.theirs = Lose(t.*stock.theirs, n);
    }
    (void)loot.Add(t.credits, Counted(t.credits, "credit"));
    a.money += t.credits;
    t.credits = 0;
    return loot;
}

void RaiseGrudge(PirateTeam& t, const Empire& a)
{
    // An empire number outside the table has no slot, so no grudge is kept for it. The count stops
    // at INT16_MAX instead of wrapping to a negative value.
    if (a.empireNumber < 0 || a.empireNumber >= static_cast<int>(t.grudge.size()))
        return;
    std::int16_t& grudge = t.grudge[static_cast<std::size_t>(a.empireNumber)];
    if (grudge < INT16_MAX)
        ++grudge;
}

bool RaidNews() { return Resource(Setting::NewsPirateRaids).AsBool(); }

void ScreenByChance()
{
    if (Rnd(13) == 0)
        OfferScreen("RaidWar");
}

void Victory(Empire& a, PirateTeam& t, const RaidFleet& f, int w, OutputStream& out)
{
    ScreenByChance();
    const QuantityList loot = TakeLoot(a, t, LootDivisor(a, w));
    RaiseGrudge(t, a);
    if (RaidNews()) {
        TheNews() << ColorPair(15) << a.Name() << NormalColor << " raided " << ColorPair(12);
        TheNews().PutUntranslated(PirateName(t));
        TheNews() << NormalColor << ".\n";
    }
    ScreenByChance();
    out << NormalColor << "You lost " << LossList(f) << ", and you " << VictoryVerb(w) << " the ";
    ShowPirateName(out, t) << ".  " << "You captured " << loot << ".\n";
}

void Defeat(const Empire& a, const PirateTeam& t, const RaidFleet& f, OutputStream& out)
{
    if (RaidNews()) {
        TheNews() << ColorPair(15) << a.Name() << NormalColor << " attempted to raid " << ColorPair(12);
        TheNews().PutUntranslated(PirateName(t));
        TheNews() << NormalColor << ", but failed.\n";
    }
    out << NormalColor << "You lost " << LossList(f) << "; you were unable to defeat the ";
    ShowPirateName(out, t) << ".\n";
}

} // namespace

std::int32_t AskFleetNumber(std::string_view label, std::int32_t defaultValue, std::int32_t maximum)
{
    OutputStream& out = Caller();
    out << NormalColor << label << ":  " << ColorPair(9) << "[" << ColorPair(11) << defaultValue;
    if (defaultValue != maximum)
        out << ColorPair(7) << ",MAX=" << ColorPair(3) << maximum;
    out << ColorPair(9) << "]" << NormalColor << "  ";
    return static_cast<std::int32_t>(ReadAmount(maximum, defaultValue));
}

// Twice the credits per point of net worth, held to the range: 3,000,000 credits at net worth
// 10,000 give 600. Up to 100 times the net worth buys nothing above the minimum, and 500 times
// reaches the maximum. The first test also answers for net worth 0 with credits spent, before the
// division.
int RaidStrength(std::int64_t credits, std::int64_t netWorth)
{
    if (credits > netWorth * 500)
        return kStrongest;
    // Nothing spent by an empire worth nothing buys the least strength.
    const std::int64_t p = netWorth != 0 ? 2 * credits / netWorth : kWeakest;
    return static_cast<int>(std::clamp<std::int64_t>(p, kWeakest, kStrongest));
}

int FightRaid(RaidFleet& f, PirateTeam& t, int strength, OutputStream& out)
{
    const Pools pools{std::int64_t{f.soldiers0} + t.soldiers, std::int64_t{f.fighters0} + t.fighters,
                      std::int64_t{f.cruisers0} + t.heavyCruisers};
    out << ColorPair(13);
    int rounds = 0;
    // The body runs before the test, so one round is fought even against a team with nothing left
    // to fight.
    do {
        FightRound(f, t, strength, pools);
        ++rounds;
        out << (rounds % 2 == 1 ? "\\" : "/");
    } while (FightOn(f, t, pools, rounds));
    out << NormalColor << "\n";
    return rounds;
}

// Scores each of the three types from -3 to 3 and adds or takes 5 for the weighted totals, a tie
// going to the raider. Example: fighters 100 to 30 give 2, soldiers 50 to 40 give 1, cruisers 0 to
// 10 give -3; totals of 250 to 230 add 5, so w is 5. A fleet behind on the weighted total reaches
// 3 + 3 - 1 - 5 = 0 at best and cannot win.
int RaidOutcome(const RaidFleet& f, const PirateTeam& t)
{
    using W = std::int64_t;
    const std::array<std::pair<W, W>, 3> sides = {
        {{f.fighters, t.fighters}, {f.soldiers, t.soldiers}, {f.cruisers, t.heavyCruisers}}};
    int w = 0;
    for (const auto& [mine, theirs] : sides) {
        w -= theirs > 0 ? 1 : 0;
        w += mine > 0 ? 1 : 0;
        w -= theirs > mine ? 1 : 0;
        w += theirs < mine ? 1 : 0;
        w -= 2 * mine < theirs ? 1 : 0;
        w += 2 * theirs < mine ? 1 : 0;
    }
    const W ours = 2 * W{f.fighters} + f.soldiers + 13 * W{f.cruisers};
    const W theirs = 2 * W{t.fighters} + t.soldiers + 13 * W{t.heavyCruisers};
    return w + (ours < theirs ? -5 : 5);
}

// A higher result means a smaller share. Score and net worth above 100,000, with no other
// surcharge, make 3 + 2 + 4 = 9, and w of 7 lowers that to 7, so a seventh is taken. The floor of
// 2 caps the share at half and keeps TakeLoot from dividing by 0.
int LootDivisor(const Empire& a, int w)
{
    int d = 3;
    d += a.year < 0 ? 3 : 0;
    d += a.score > 100'000 ? 2 : 0;
    d += a.TotalPlanets() > 500 ? 2 : 0;
    d += a.NetWorth() > 100'000 ? 4 : 0;
    d -= (w > 3 ? 1 : 0) + (w > 6 ? 1 : 0) + (w > 9 ? 1 : 0);
    return std::max(d, 2);
}

bool PirateRaid(Empire& a, OutputStream& out)
{
    const int team = ChoosePirateTeam();
    if (team < 0)
        return false;
    PirateTeam& t = Pirate(team);
    out << ColorPair(3) << "Specify your attack fleet:\n" << NormalColor;
    const std::int32_t asked = AskFleetNumber("Credits", a.money / 10, a.money);
    RaidFleet fleet = AskFleet(a);
    // The credits and forces as they stand after the answers: what
    // another node's attack took meanwhile cannot be sent.
    const std::int32_t credits = std::clamp<std::int32_t>(asked, 0, std::max<std::int32_t>(a.money, 0));
    fleet = HeldOf(fleet, a);
    if (fleet.soldiers0 == 0 && fleet.fighters0 == 0 && fleet.cruisers0 == 0)
        return false;
    const int strength = RaidStrength(credits, a.NetWorth());
    a.money -= credits;
    (void)FightRaid(fleet, t, strength, out);
    // FightRaid can leave counts below 0. Without these floors the empire would be charged for
    // more than it sent and RaidOutcome would compare negative forces.
    fleet.soldiers = std::max(fleet.soldiers, 0);
    fleet.fighters = std::max(fleet.fighters, 0);
    fleet.cruisers = std::max(fleet.cruisers, 0);
    a.soldiers -= fleet.soldiers0 - fleet.soldiers;
    a.heavyCruisers -= fleet.cruisers0 - fleet.cruisers;
    a.fighters -= fleet.fighters0 - fleet.fighters;
    const int w = RaidOutcome(fleet, t);
    if (w > 0)
        Victory(a, t, fleet, w, out);
    else
        Defeat(a, t, fleet, out);
    return true;
}

} // namespace qel
