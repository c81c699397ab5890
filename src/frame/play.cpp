/*
 * Takes a player from the door of the galaxy to the end of the day's turns. Play checks the
 * playing window and pairs the opening of the galaxy with its closing, which leaves PlayOpenGalaxy
 * free to return early at any refusal. In between come the reports, the opening of the day and the
 * turn loop. Economic values travel as a copy: taken from the galaxy record before a step, worked
 * on, and written back after it.
 */
#include "frame/play.h"

#include "config/resource.h"
#include "config/settings.h"
#include "covert/covert_events.h"
#include "covert/covert_rules.h"
#include "diplomacy/diplomacy.h"
#include "diplomacy/treaty_queries.h"
#include "economy/lottery.h"
#include "empire/coordinator_aid.h"
#include "empire/empire_table.h"
#include "frame/status_hooks.h"
#include "frame/turn_steps.h"
#include "messages/messages.h"
#include "military/attack_menu.h"
#include "trading/trading.h"
#include "messages/reports.h"
#include "galaxy/rankings.h"
#include "galaxy/galaxy.h"
#include "storage/galaxy/player.h"
#include "storage/galaxy/playing_window.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/output_colors.h"
#include "terminal/text_file.h"
#include "terminal/time_limit.h"
#include "terminal/user_stream.h"
#include "terminal/visit_log.h"

namespace qel {

namespace {

// The empires are reached through a pointer to the live table, while the other values are copies
// that go stale once the galaxy record changes.
GalaxyEconomy EconomyFromGalaxy()
{
    const GalaxyRecord& galaxy = Galaxy();
    GalaxyEconomy economy;
    economy.empires = &Empires();
    economy.petroleumPrice = galaxy.petroleumPrice;
    economy.inflation = galaxy.inflation != 0;
    economy.galacticTaxRate = galaxy.galacticTaxRate;
    economy.coordinatorFund = galaxy.coordinatorFund;
    economy.turnsPerInterval = galaxy.turnsPerInterval;
    return economy;
}

// Only the petroleum price and the coordinator's fund go back. A change to another copied value,
// such as the tax rate, is lost when the next copy is taken.
void EconomyToGalaxy(const GalaxyEconomy& economy)
{
    Galaxy().petroleumPrice = economy.petroleumPrice;
    Galaxy().coordinatorFund = economy.coordinatorFund;
}

// Each pair holds whether to ask first, then the answer used by default.
TurnPreferences PreferencesOf(const Player& player)
{
    using P = PlayerPreference;
    TurnPreferences preferences;
    preferences.payment = {player.Preference(P::AskAutomaticPayment),
                           player.Preference(P::AutomaticPaymentByDefault)};
    preferences.donation = {player.Preference(P::AskDonation), player.Preference(P::DonationByDefault)};
    preferences.deposit = {player.Preference(P::AskDeposit), player.Preference(P::DepositByDefault)};
    return preferences;
}

// One title earns a plain "Congratulations!", two are introduced as a message from the
// Coordinator, and three make it "Personal Congratulations". The color set for two or three titles
// stays on until the NormalColor after that word.
void GreetMasters(int slot, OutputStream& out)
{
    const GalaxyRecord& galaxy = Galaxy();
    int held = 0;
    // The greeting names the solar title first.
    for (const MasterTitle* title : {&kSolarMasterTitle, &kPlanetMasterTitle, &kWeaponsMasterTitle}) {
        // The holder is a pointer to a member, so one loop can read a different field of the
        // galaxy record for each title.
        if (galaxy.*title->holder != slot)
            continue;
        ++held;
        out << "\nYou are today's " << ColorPair{title->color} << title->name << NormalColor << "!";
    }
    if (held == 0)
        return;
    out << "\n";
    if (held == 3)
        out << "The Galactic Coordinator extends Its " << ColorPair{14} << "Personal ";
    else if (held == 2)
        out << "The Galactic Coordinator sends the message:  " << ColorPair{3};
    out << "Congratulations" << NormalColor << "!\n";
}

// The first entry of the day with no turn begun.
void StartOfDay(Empire& empire, GalaxyEconomy& economy, OutputStream& out)
{
    ClearCovertPeriodCounters(empire);
    if (DiplomacyEnabled())
        DiplomacyMenu(empire, out);
    // The aid is worked out before the year fields are cleared and reported only afterwards, so
    // the amount has to be kept here. The economy is the caller's copy, which the caller writes
    // back.
    std::int64_t aid = CoordinatorAid(empire, economy);
    empire.turnStep = 0;
    empire.ClearYearFields();
    empire.AdvanceTurnStep();
    ReportCoordinatorAid(aid, out);
    LotteryVisit(empire, out);
}

// With 5 turns per period, a fifth turn used gives true and four give false. An unlimited empire
// is never stopped here, whatever its count.
bool TurnsUsedUp(const Empire& empire, bool unlimited, OutputStream& out)
{
    if (unlimited || empire.turnsUsedToday < empire.turnsPerPeriod)
        return false;
    out << "You have used all of your turns for today.\n\n";
    const GalaxyRecord& galaxy = Galaxy();
    if (empire.year < 0 && galaxy.maintenanceInterval > 1)
        out << "(You receive " << galaxy.turnsPerInterval << " turns every " << galaxy.maintenanceInterval
            << " days.\n";
    return true;
}

// The handlers capture this function's locals and parameters by reference, so none of them may be
// kept beyond the return of RunTurnLoop.
void RunTurns(Empire& empire, Player& player, bool unlimited, OutputStream& out)
{
    TurnEnvironment environment{out, PreferencesOf(player), EconomyFromGalaxy(), {}, {}};
    environment.endOfTurn.attack = [&empire, &player, &out](int key) {
        return AttackMenu(empire, player, key, out);
    };
    environment.endOfTurn.trade = [&empire, &player, &out] { TradingMenu(empire, player, out); };
    // The message handler stays empty when messages are off, unlike those for attack and trade,
    // which are set in either case.
    if (MessagesEnabled())
        environment.endOfTurn.message = [&empire] { (void)SendMessage(empire.empireNumber, empire.Name()); };
    environment.showScores = [] {
        ShowScores();
        ShowMasters();
    };
    TurnStepTable steps = MakeTurnSteps(environment);
    TurnContext context{empire, &player, unlimited};
    TurnLoopServices services;
    // The galaxy's values go into each step fresh and come back after it,
    // so that a step changing the galaxy record itself is never undone.
    services.beforeStep = [&environment] { environment.economy = EconomyFromGalaxy(); };
    services.afterStep = [&environment] { EconomyToGalaxy(environment.economy); };
    // Without this setting the service is left empty.
    if (Resource(Setting::SystemSaveOften).AsBool())
        services.saveGalaxy = [] { (void)SaveGalaxy(); };
    services.checkTimeLimit = [] { CheckTime(); };
    services.reportCollapse = [&out](const Empire& e) { ReportCollapse(e, out); };
    services.reportGone = [&out] { out << kNoEmpire; };
    services.notInstalled = [&out] { out << "Not yet installed\n"; };
    RunTurnLoop(steps, context, services);
}

// Everything from finding the empire to the end of its turns, with the
// galaxy open.
void PlayOpenGalaxy(Player& player, OutputStream& out)
{
    int slot = FindEmpireByPlayer(player.Number());
    if (slot < 0) {
        out << kNoEmpire;
        return;
    }
    Empire& empire = Empires()[static_cast<std::size_t>(slot)];
    // Collapse is checked before the empire is made current, so a collapsed one gets its report
    // and nothing else of the visit.
    if (HasCollapsed(empire)) {
        ReportCollapse(empire, out);
        return;
    }
    SetCurrentEmpire(slot);
    SetPlayedEmpire(slot);
    NoteEmpirePlayed(empire.Name(), empire.turnsUsedToday);
    ShowCallerOnStatusBars(empire.Name(), empire.Letter());
    // The galaxy's flags are merged into the empire's own and stay there: nothing here clears
    // them. An empire at 0 in a galaxy with flags 2 becomes 2, and any bit set means unlimited
    // turns for a local caller and refusal for a remote one.
    empire.localOnly = static_cast<std::int16_t>(empire.localOnly | Galaxy().localOnlyFlags);
    bool unlimited = empire.localOnly != 0;
    if (unlimited && CallerIsRemote()) {
        out << "This game is configured to be a local-only game.  Remote players are not allowed to "
               "play.\n";
        return;
    }
    GreetMasters(slot, out);
    (void)ShowCovertReports(player, empire);
    (void)ShowBattleReports(player, empire);
    // Both must be zero: a turn already begun or finished today means the day has been opened, and
    // opening it again would repeat the aid and the lottery visit.
    if (empire.turnStep == 0 && empire.turnsUsedToday == 0) {
        GalaxyEconomy economy = EconomyFromGalaxy();
        StartOfDay(empire, economy, out);
        // The copy must go back before RunTurns, which takes a fresh one from the galaxy record
        // before its steps.
        EconomyToGalaxy(economy);
    }
    empire.lastPlayedTime = StartTime();
    player.lastVisit = StartTime();
    empire.daysUntilInactive = static_cast<std::int16_t>(Resource(Setting::GameInactiveTimeOut).AsInt());
    if (MessagesEnabled())
        (void)ReadMessages(empire);
    // This comes after the reports and messages, so a ruler with no turns left can still read
    // them, but diplomacy is not processed.
    if (TurnsUsedUp(empire, unlimited, out))
        return;
    ProcessDiplomacy(empire, out);
    // Step 1 does not count as interrupted; only a later one brings the notice.
    if (empire.turnStep > 1)
        out << "Continuing previously interrupted turn...\n";
    RunTurns(empire, player, unlimited, out);
    ShowCallerOnStatusBars(player.RulerName(), ' ');
}

} // namespace

// The plain sentence is the fallback for when ShowScreen returns false. The two causes are tested
// separately, so an empire with neither planets nor people gets both reports.
void ReportCollapse(const Empire& empire, OutputStream& out)
{
    if (empire.TotalPlanets() <= 0 && !ShowScreen("Collapse"))
        out << "Your empire has collapsed because you have no planets left.\n";
    if (empire.population <= 0 && !ShowScreen("Abandone"))
        out << "Your people have abandoned you, and your empire has collapsed.\n";
}

void Play(Player& player)
{
    if (!CheckPlayingWindow(Galaxy(), Caller()))
        return;
    // Zero or less means the galaxy did not open, so this return skips the close below.
    if (OpenGalaxy() <= 0)
        return;
    PlayOpenGalaxy(player, Caller());
    // However the visit ended, no empire is being played any more.
    SetPlayedEmpire(-1);
    CloseGalaxy();
}

} // namespace qel
