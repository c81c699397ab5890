/*
 * Carries an invasion from the ruler's questions to the changed empire records. The asking half
 * caps the force by what the attacker's generals and carriers can lead; the applying half works
 * those caps out again, rechecks the target and starts the battle. There allied shares and drafted
 * soldiers join the target's own forces in one pool, and a copy of the starting pools is fought
 * down. The score read from that copy settles planets, credits and scores first; the casualties,
 * worked out from the difference between the two sets of pools, come off the records afterwards.
 */
#include "military/conventional_attack.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "diplomacy/treaty_queries.h"
#include "empire/empire_table.h"
#include "empire/event_lines.h"
#include "empire/quantity_list.h"
#include "messages/report.h"
#include "messages/report_out.h"
#include "military/attack_effects.h"
#include "military/attack_rules.h"
#include "military/battle.h"
#include "military/battle_news.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr std::int32_t kSoldiersPerGeneral = 50;
// A flat limit, not one per carrier: a single carrier or a mothership leads as many fighters as
// twenty carriers would.
constexpr std::int32_t kFightersPerCarrierFleet = 100'000;

// Indexed by empire slot like Empires(), with 0 for a slot that sends nothing, so that AlliesLose
// can charge each sender for its own part. The totals are 64-bit because the slots together may
// pass the 32-bit range.
struct Allies {
    std::array<std::int32_t, kEmpireSlots> soldiers{};
    std::array<std::int32_t, kEmpireSlots> cruisers{};
    std::int64_t totalSoldiers = 0, totalCruisers = 0;
};

// What a victory or defeat settled, for the losses and the screen.
struct Outcome {
    // Above 0 the attacker has won; 0 counts as a defeat. Victory replaces the battle's own score
    // with VictoryScore's, and the news, the reports and the allies' changes use that later value.
    int w = 0;
    std::int64_t credits = 0;
    QuantityList captured{{QuantityList::Zeros::Skip, QuantityList::Plurals::Leave, ColorPair(14)}};
};

void Clamp(std::int8_t& percent, int change) { ClampPercent(percent, change); }

void ShowForcesOnHand(const Empire& attacker, const InvasionForces& max, OutputStream& out)
{
    QuantityList forces({QuantityList::Zeros::Keep, QuantityList::Plurals::Add, ColorPair(11)});
    (void)forces.Add(attacker.fighters, "fighter");
    (void)forces.Add(attacker.carriers, "carrier");
    (void)forces.Add(attacker.soldiers, "soldier");
    (void)forces.Add(attacker.generals, "general");
    (void)forces.Add(attacker.heavyCruisers, "heavy cruiser");
    if (attacker.weaponFlags & kWeaponMothership)
        (void)forces.Add(1, "mothership");
    out << NormalColor << "You have " << forces << ".";
    // The caps come from Leadership, so a cap below the number held means too few leaders for that
    // arm. Heavy cruisers need none and are not compared.
    const bool fewSoldiers = max.soldiers < attacker.soldiers;
    const bool fewFighters = max.fighters < attacker.fighters;
    if (fewSoldiers || fewFighters) {
        out << "  You do not have enough" << (fewSoldiers ? " generals" : "")
            << (fewSoldiers && fewFighters ? " and" : "") << (fewFighters ? " carriers" : "")
            << " to lead all your forces into battle.";
    }
    out << "\n";
}

InvasionForces Leadership(const Empire& attacker)
{
    // Multiplied in 64 bits, since 50 times a large number of generals can overflow 32. With 3
    // generals and 500 soldiers, 150 can go; a negative count of generals leads nobody.
    const std::int64_t ledSoldiers = std::int64_t{kSoldiersPerGeneral} * std::max(attacker.generals, 0);
    const bool carried = attacker.carriers > 0 || (attacker.weaponFlags & kWeaponMothership) != 0;
    const std::int32_t capacity = carried ? kFightersPerCarrierFleet : 0;
    return {static_cast<std::int32_t>(std::min<std::int64_t>(attacker.soldiers, ledSoldiers)),
            std::min(attacker.fighters, capacity), attacker.heavyCruisers};
}

std::int32_t AskHowMany(std::string_view what, std::int32_t max, OutputStream& out)
{
    return AskForces(out, "Take how many " + std::string(what) + "?  ", max);
}

Allies GatherAllies(const Empire& target, OutputStream& out)
{
    Allies allies;
    for (int j = 0; j < kEmpireSlots; ++j) {
        const Empire& ally = Empires()[static_cast<std::size_t>(j)];
        if (!ally.InUse() || j == target.empireNumber)
            continue;
        const auto shares = AllyShares(ally, target.empireNumber);
        if (!shares)
            continue;
        // Dividing first keeps the product small but drops the odd soldiers: 1,250 at 30 percent
        // gives 12 * 30 = 360, and an ally with fewer than 100 sends none. Nothing leaves the
        // ally's record until AlliesLose.
        allies.soldiers[static_cast<std::size_t>(j)] = ally.soldiers / 100 * shares->soldierPercent;
        allies.cruisers[static_cast<std::size_t>(j)] = ally.heavyCruisers / 100 * shares->cruiserPercent;
        allies.totalSoldiers += allies.soldiers[static_cast<std::size_t>(j)];
        allies.totalCruisers += allies.cruisers[static_cast<std::size_t>(j)];
    }
    if (allies.totalSoldiers > 0 || allies.totalCruisers > 0)
        out << ColorPair(11) << target.Name() << NormalColor << "'s allies send " << ColorPair(11)
            << allies.totalSoldiers << NormalColor << " soldiers and " << ColorPair(11) << allies.totalCruisers
            << NormalColor << " cruisers.  ";
    return allies;
}

std::int32_t Draft(Empire& target, OutputStream& out)
{
    // With 12,345 people and a rate of 5, 123 * 5 = 615 are drafted and the population falls by
    // 61. The drafted soldiers count only in this battle's pool; they are not added to
    // target.soldiers.
    const std::int32_t drafted = target.population / 100 * target.draftRate;
    target.population -= drafted / 10;
    if (drafted > 0)
        out << ColorPair(11) << drafted << NormalColor << " soldiers are drafted.  ";
    out << NormalColor << "\n";
    return drafted;
}

void Victory(Empire& attacker, Empire& target, Outcome& outcome)
{
    outcome.w = VictoryScore(outcome.w, attacker, target);
    // Planets and credits are both taken by this one divisor, so it must not be 0. The
    // higher-level score has to be in place before it is asked for.
    const int divisor = CaptureDivisor(outcome.w);
    const auto take = PlanetsToCapture(target, divisor);
    std::int64_t sum = 0;
    for (std::int32_t n : take)
        sum += n;
    outcome.credits = target.money / divisor;
    Clamp(attacker.effectiveness, -13);
    Clamp(attacker.commandShip, -7);
    Clamp(target.effectiveness, -3);
    // A draw from 2 to 6.
    Clamp(target.commandShip, -(Rnd(5) + 2));
    for (int t = 0; t < kPlanetTypes; ++t) {
        attacker.Planets(t).count += take[static_cast<std::size_t>(t)];
        target.Planets(t).count -= take[static_cast<std::size_t>(t)];
    }
    attacker.money += outcome.credits;
    // The attacker's gain must be worked out before the target's score is cut below. With w = 3, a
    // target score of 1,000 and 4 planets taken, the attacker gains 300 + 68 = 368 and the target
    // then loses 150 + 28 = 178.
    AddToStock(attacker.score, std::int64_t{outcome.w} * target.score / 10 + 17 * sum);
    target.money -= outcome.credits;
    ClampScore(target.score, -(std::int64_t{outcome.w} * target.score / 20 + 7 * sum));
    // This relies on the planets having been moved above. An empire left without planets also
    // hands over whatever score the cut has left it.
    if (target.TotalPlanets() <= 0) {
        AddToStock(attacker.score, target.score);
        target.score = 0;
    }
    for (int t = 0; t < kPlanetTypes; ++t)
        (void)outcome.captured.Add(take[static_cast<std::size_t>(t)], PlanetName(t));
}

void Defeat(Empire& attacker, Empire& target, int w)
{
    // The two draws are separate statements so that they come in a fixed order. Together the
    // command ship loses 3 to 11.
    const int r7 = Rnd(7);
    const int r3 = Rnd(3);
    Clamp(attacker.commandShip, -(r3 + r7 + 3));
    // Here w is 0 or below, so this lowers effectiveness: by 4 at w = -2, and not at all at 0.
    Clamp(attacker.effectiveness, 2 * w);
    Clamp(target.commandShip, -5);
    Clamp(target.effectiveness, -4);
    ClampScore(attacker.score, -(Rnd(100) + 110));
}

void AlliesLose(const Empire& attacker, const Empire& target, const Allies& allies, int w, std::int32_t lostDS,
                std::int32_t lostDC, std::int32_t dS0, std::int32_t dC0)
{
    for (int j = 0; j < kEmpireSlots; ++j) {
        const std::int32_t sentS = allies.soldiers[static_cast<std::size_t>(j)];
        const std::int32_t sentC = allies.cruisers[static_cast<std::size_t>(j)];
        Empire& ally = Empires()[static_cast<std::size_t>(j)];
        if ((sentS <= 0 && sentC <= 0) || !ally.InUse() || j == target.empireNumber)
            continue;
        // The pool's loss is shared out by what this ally sent against the pool's size at the
        // start. The tests above 0 keep an empty pool from being used as the whole.
        const std::int32_t soldiers = dS0 > 0 && sentS > 0 ? ShareOf(lostDS, sentS, dS0) : 0;
        const std::int32_t cruisers = dC0 > 0 && sentC > 0 ? ShareOf(lostDC, sentC, dC0) : 0;
        if (w < 0 && ally.effectiveness > 0)
            Clamp(ally.effectiveness, -1);
        ally.soldiers -= soldiers;
        ally.heavyCruisers -= cruisers;
        if (w < 0)
            ClampScore(ally.score, -(target.score / 30));
        if (w > 0)
            AddToStock(ally.score, attacker.score / 40);
        ReportOut report(j, kBattlesFile);
        report << NormalColor << "You defended " << ColorPair(15) << target.Name() << NormalColor << " against "
               << ColorPair(14) << attacker.Name() << NormalColor << " and lost " << ColorPair(11) << soldiers
               << NormalColor << " soldiers and " << ColorPair(11) << cruisers << NormalColor << " cruisers.";
    }
}

// Takes a third of what fell on each side; the lists for the screen.
void TakeLosses(Empire& attacker, Empire& target, const Allies& allies, const BattlePools& start,
                const BattlePools& end, int w, QuantityList& attackerLosses, QuantityList& defenderLosses)
{
    // Integer division drops the remainder, so 1,000 fallen fighters cost 333 and 2 cost none.
    const std::int32_t lostF = (start.aF - end.aF) / 3;
    const std::int32_t lostS = (start.aS - end.aS) / 3;
    const std::int32_t lostC = (start.aC - end.aC) / 3;
    // Leaders fall with their troops, rounded by the added constant: the first general is lost at
    // 150 soldiers, the second at 350, and the first carrier at 800 fighters. Neither loss can
    // exceed what the attacker holds.
    const std::int32_t lostG = std::min((lostS + 50) / 200, std::max(attacker.generals, 0));
    const std::int32_t lostCarriers = std::min((lostF + 200) / 1000, std::max(attacker.carriers, 0));
    attacker.fighters -= lostF;
    attacker.heavyCruisers -= lostC;
    attacker.soldiers -= lostS;
    attacker.carriers -= lostCarriers;
    attacker.generals -= lostG;
    (void)attackerLosses.Add(lostS, "soldier");
    (void)attackerLosses.Add(lostF, "fighter");
    (void)attackerLosses.Add(lostC, "heavy cruiser");
    (void)attackerLosses.Add(lostG, "general");
    (void)attackerLosses.Add(lostCarriers, "carrier");

    // Stations are the target's own and nothing has changed them since the pools were filled, so
    // the record still holds the starting count.
    const std::int32_t lostD = (target.defenseStations - end.dD) / 3;
    const std::int32_t lostDS = (start.dS - end.dS) / 3;
    const std::int32_t lostDC = (start.dC - end.dC) / 3;
    (void)defenderLosses.Add(lostDS, "soldier");
    (void)defenderLosses.Add(lostD, "defense station");
    (void)defenderLosses.Add(lostDC, "heavy cruiser");
    AlliesLose(attacker, target, allies, w, lostDS, lostDC, start.dS, start.dC);
    // The target pays only for its own soldiers in the pool. The pool also held allies and drafted
    // soldiers, so this share can be smaller than the loss shown on the screen.
    if (start.dS > 0)
        target.soldiers -= ShareOf(lostDS, target.soldiers, start.dS);
    if (start.dC > 0)
        target.heavyCruisers -= ShareOf(lostDC, target.heavyCruisers, start.dC);
    target.defenseStations -= lostD;
}

void ShowScreenAndPause(std::string_view screen)
{
    // The screen is offered about one time in five; otherwise nothing happens here.
    if (Rnd(5) == 0)
        OfferScreen(screen);
}

void ShowResult(const Empire& target, const Outcome& outcome, const QuantityList& attackerLosses,
                const QuantityList& defenderLosses, OutputStream& out)
{
    const bool victory = outcome.w > 0;
    if (victory) {
        ShowScreenAndPause("WinWar");
        out << NormalColor << "You have won the battle!\n\n"
            << "You capture " << ColorPair(14) << outcome.credits << NormalColor << " credits";
        if (!outcome.captured.Empty())
            out << " and " << outcome.captured << " planets";
        out << ".\n\n";
    } else {
        ShowScreenAndPause("LoseWar");
        out << NormalColor << "You have lost the battle.\n";
    }
    out << "You lost " << attackerLosses << ".  " << ColorPair(15) << target.Name() << NormalColor << " lost "
        << defenderLosses << ".\n";
    // Victory has already moved the planets, so this sees the target as the battle left it.
    if (victory && target.TotalPlanets() <= 0)
        out << "\n" << ColorPair(12) << target.Name() << ColorPair(14) << " is completely destroyed!!!\n"
            << NormalColor;
}

// The battle, its losses and gains, its news and reports, and the attack
// counted.
void Fight(Empire& attacker, Empire& target, const InvasionForces& taken, OutputStream& out)
{
    // This must come before the allies are gathered, or a treaty between these two could count the
    // attacker among the target's helpers.
    DissolveTreaty(attacker, target);
    const Allies allies = GatherAllies(target, out);
    const std::int32_t drafted = Draft(target, out);

    // The sums are made in 64 bits and capped at INT32_MAX, because allies, drafted soldiers and
    // the target's own can together exceed a 32-bit pool.
    BattlePools start{taken.soldiers, taken.fighters, taken.cruisers,
                      static_cast<std::int32_t>(std::min<std::int64_t>(
                          allies.totalSoldiers + drafted + target.soldiers, INT32_MAX)),
                      target.defenseStations,
                      static_cast<std::int32_t>(
                          std::min<std::int64_t>(allies.totalCruisers + target.heavyCruisers, INT32_MAX))};
    // The rounds wear down the copy only; TakeLosses needs both sets to tell how many fell.
    BattlePools end = start;
    (void)FightRounds(end, {attacker.effectiveness, attacker.commandShip, target.effectiveness, target.commandShip},
                      out);

    Outcome outcome;
    outcome.w = OutcomeScore(end);
    const bool victory = outcome.w > 0;
    if (victory)
        Victory(attacker, target, outcome);
    else
        Defeat(attacker, target, outcome.w);
    WriteAttackNews(attacker, target, victory, outcome.w);

    QuantityList attackerLosses({QuantityList::Zeros::Skip, QuantityList::Plurals::Add, ColorPair(12)});
    QuantityList defenderLosses({QuantityList::Zeros::Skip, QuantityList::Plurals::Add, ColorPair(11)});
    // Runs after Victory or Defeat, so those work on armies not yet reduced, while the allies'
    // score changes in here are based on scores already moved.
    TakeLosses(attacker, target, allies, start, end, outcome.w, attackerLosses, defenderLosses);
    {
        ReportOut report(target.empireNumber, kBattlesFile);
        WriteBattleVictimLine(report, attacker.Name(), outcome.w);
    }
    ++attacker.attacksToday;
    ShowResult(target, outcome, attackerLosses, defenderLosses, out);
}

} // namespace

std::optional<InvasionOrder> AskInvasion(Empire& attacker, Empire& target, OutputStream& out)
{
    // Nothing is sent yet: the order only records the target and the answers, and ApplyInvasion
    // checks both against the state it finds later.
    InvasionOrder order{SeenIn(target), {}};
    if (!CheckAttackAllowed(attacker, target, out))
        return std::nullopt;
    const InvasionForces max = Leadership(attacker);
    ShowForcesOnHand(attacker, max, out);
    order.forces.soldiers = AskHowMany("soldiers", max.soldiers, out);
    order.forces.fighters = AskHowMany("fighters", max.fighters, out);
    order.forces.cruisers = AskHowMany("cruisers", max.cruisers, out);
    return order;
}

bool ApplyInvasion(Empire& attacker, const InvasionOrder& order, int turnsPerInterval, OutputStream& out)
{
    // What was there when the questions were asked may be gone now (an
    // attack from another node): the forces go out as they stand.
    const InvasionForces now = Leadership(attacker);
    const InvasionForces taken{std::min(order.forces.soldiers, now.soldiers),
                               std::min(order.forces.fighters, now.fighters),
                               std::min(order.forces.cruisers, now.cruisers)};
    // Added in 64 bits so that three large forces cannot overflow. An empty force stops here,
    // before the target is rechecked or a treaty dissolved.
    if (std::int64_t{taken.soldiers} + taken.fighters + taken.cruisers == 0) {
        out << ColorPair(12) << "ABORTED" << NormalColor << "\n";
        return false;
    }
    // The order holds only a description of the target, so the empire to fight is the one this
    // returns. On null the invasion ends with no battle and no attack counted here.
    Empire* target = RecheckAttack(attacker, order.target, turnsPerInterval, out);
    if (target == nullptr)
        return false;
    Fight(attacker, *target, taken, out);
    return true;
}

bool ConventionalAttack(Empire& attacker, Empire& target, OutputStream& out)
{
    const std::optional<InvasionOrder> order = AskInvasion(attacker, target, out);
    // A refused order skips ApplyInvasion, and turnsPerInterval is read only after the questions
    // are answered.
    return order && ApplyInvasion(attacker, *order, Galaxy().turnsPerInterval, out);
}

} // namespace qel
