#include "maintenance/maintenance.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "maintenance_fixture.h"
#include "messages/message.h"
#include "messages/report_out.h"
#include "maintenance/status_text.h"
#include "military/pirate_team.h"
#include "terminal/caller.h"
#include "storage/stream_file.h"

namespace qel {
namespace {

using Maintenance = test::MaintenanceGame;

// Two empires that used their turns today, with a binding treaty and the
// covert limits of the day and of longer.
void TwoPlayedEmpires(GalaxyRecord& galaxy, EmpireTable& empires)
{
    // This differs from the 5 turns each empire has, so a fresh allowance of 7 can be told from
    // one left alone.
    galaxy.turnsPerInterval = 7;
    for (int slot : {0, 3}) {
        Empire& e = test::Settle(empires, slot, slot == 0 ? "Dark Star" : "Red Sun");
        e.turnsUsedToday = 5;
        e.turnsPerPeriod = 5;
        e.attacksToday = 3;
        e.covertTargets.fill(0x12);
    }
    empires[0].treaties[3] = 0x0104;       // neutrality, 4 days left
    empires[3].treaties[0] = 0x0100;       // neutrality at will
}

TEST_F(Maintenance, OneDayLaterHandsOutTheNewDaysTurns)
{
    Edit(TwoPlayedEmpires);
    NewRunOnDay(1);
    EXPECT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    EXPECT_FALSE(IsGalaxyOpen());
    // The status texts are rubbed out again; the daily line stays.
    EXPECT_EQ(caller.Screen(), "Running daily maintenance...\n");
    // Screen() gives the text after rubbing out, while SentText() still holds what was shown for a
    // moment.
    EXPECT_NE(caller.SentText().find("Running hourly maintenance..."), std::string::npos);
    EXPECT_NE(caller.SentText().find("Making backups..."), std::string::npos);

    Reload();
    const GalaxyRecord& galaxy = Galaxy();
    EXPECT_EQ(galaxy.lastDailyMaintenance, Today());
    EXPECT_EQ(galaxy.lastHourlyMaintenance, Today());
    for (int slot : {0, 3}) {
        const Empire& e = Empires()[static_cast<std::size_t>(slot)];
        EXPECT_EQ(e.turnsUsedToday, 0);
        EXPECT_EQ(e.turnsPerPeriod, 7);
        EXPECT_EQ(e.daysUntilInactive, 9);
        EXPECT_EQ(e.attacksToday, 0);
        // Only the limits of a turn period (sets 3, 4 and 6) start afresh.
        const std::array<std::uint32_t, 7> limits = {0x12, 0x12, 0x12, 0, 0, 0x12, 0};
        EXPECT_EQ(e.covertTargets, limits);
    }
    // The low byte counts the days: 0x0104 drops to 0x0103, while 0x0100 has no days to lose and
    // stays as it is.
    EXPECT_EQ(Empires()[0].treaties[3], 0x0103u);
    EXPECT_EQ(Empires()[3].treaties[0], 0x0100u);
    EXPECT_FALSE(Empires()[1].InUse());
}

TEST_F(Maintenance, SeveralMissedDaysAreCaughtUpAsOne)
{
    Edit([](GalaxyRecord& galaxy, EmpireTable& empires) {
        TwoPlayedEmpires(galaxy, empires);
        // Counting each of the six days would use up these two days and lose the empire; a single
        // step leaves 1.
        empires[0].daysUntilInactive = 2;
    });
    std::filesystem::create_directory("NEWS");
    // A file of known text shows how far the news moves: one step takes it to NEWS1, and a step
    // for each day would carry it further.
    game.Write("NEWS/NEWS0.MSG", "day zero\r\n");
    NewRunOnDay(6, 23 * 3'600);
    EXPECT_EQ(RunMaintenance(), MaintenanceRun::Daily);

    Reload();
    // One interval's turns, one day off the inactivity count, one move of
    // the news.
    EXPECT_EQ(Empires()[0].turnsPerPeriod, 7);
    EXPECT_EQ(Empires()[0].daysUntilInactive, 1);
    EXPECT_TRUE(Empires()[0].InUse());
    EXPECT_EQ(game.Read("NEWS/NEWS1.MSG"), "day zero\r\n");
    EXPECT_FALSE(game.Exists("NEWS/NEWS2.MSG"));
    EXPECT_EQ(Galaxy().lastDailyMaintenance, Today());
}

TEST_F(Maintenance, NothingIsDoneTwiceInTheSameDayOrHour)
{
    Edit(TwoPlayedEmpires);
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    // The daily run has just set this to 0, so the 2 would vanish if a later visit did the day's
    // work again.
    Edit([](GalaxyRecord&, EmpireTable& empires) { empires[0].turnsUsedToday = 2; });
    const std::string news = game.Read("NEWS/NEWS0.MSG");
    const std::string yesterday = game.Read("NEWS/NEWS1.MSG");
    caller.TakeSent();

    // The daily maintenance leaves the hourly stamp at the day's start; the
    // hours are counted off while more than one lies behind, so the stamp
    // stays up to an hour behind the last visit.
    constexpr DateTime kHour = 3'600;
    struct Visit {
        DateTime at;
        bool hourly;
        DateTime stamp;
    };
    // At 08:00 the stamp stands at midnight, and the eight exact hours count as 7. At 08:30 one
    // and a half hours lie behind 07:00, so it moves to 08:00. At 08:59 less than an hour lies
    // behind and nothing runs.
    const Visit visits[] = {
        {kEight, true, 7 * kHour},
        {kEight + 30 * 60, true, 8 * kHour},
        {kEight + 59 * 60, false, 8 * kHour},
        {19 * kHour + 30 * 60, true, 19 * kHour},
        {19 * kHour + 59 * 60, false, 19 * kHour},
    };
    for (const Visit& visit : visits) {
        NewRunOnDay(1, visit.at);
        // HourlyOnly is also the result when no hour was due; the text sent tells the two apart.
        EXPECT_EQ(RunMaintenance(), MaintenanceRun::HourlyOnly) << visit.at;
        const std::string seen = caller.TakeSentText();
        EXPECT_EQ(seen.find("Running hourly maintenance...") != std::string::npos, visit.hourly) << visit.at;
        EXPECT_EQ(seen.find("daily"), std::string::npos) << visit.at;
        Reload();
        EXPECT_EQ(Galaxy().lastHourlyMaintenance, Today() + visit.stamp) << visit.at;
    }
    EXPECT_EQ(Empires()[0].turnsUsedToday, 2);
    EXPECT_EQ(Empires()[0].daysUntilInactive, 9);
    EXPECT_EQ(game.Read("NEWS/NEWS0.MSG"), news);
    EXPECT_EQ(game.Read("NEWS/NEWS1.MSG"), yesterday);
}

TEST_F(Maintenance, AnIntervalOfTwoDaysWaitsForTheSecondDay)
{
    Edit([](GalaxyRecord& galaxy, EmpireTable& empires) {
        TwoPlayedEmpires(galaxy, empires);
        galaxy.maintenanceInterval = 2;
    });
    // One day after the last daily run is too early for an interval of two, so the used turns stay
    // at 5 until day 2.
    NewRunOnDay(1);
    EXPECT_EQ(RunMaintenance(), MaintenanceRun::HourlyOnly);
    Reload();
    EXPECT_EQ(Empires()[0].turnsUsedToday, 5);
    NewRunOnDay(2);
    EXPECT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    Reload();
    EXPECT_EQ(Empires()[0].turnsUsedToday, 0);
}

TEST_F(Maintenance, AFinishedGameNoLongerChanges)
{
    Edit([](GalaxyRecord& galaxy, EmpireTable& empires) {
        TwoPlayedEmpires(galaxy, empires);
        // The last day of play is the day the game starts on, so day 3 lies beyond it.
        galaxy.lastDayOfPlay = kDayOne;
    });
    const std::string galaxyFile = game.Read("Data/Galaxy.II");
    NewRunOnDay(3);
    EXPECT_EQ(RunMaintenance(), MaintenanceRun::GameOver);
    EXPECT_EQ(caller.SentText(), "");
    EXPECT_FALSE(IsGalaxyOpen()) << "every open of maintenance is closed again";
    EXPECT_FALSE(game.Exists("Backup/Galaxy.II"));
    Reload();
    EXPECT_EQ(Empires()[0].turnsUsedToday, 5);
    EXPECT_EQ(Galaxy().lastDailyMaintenance, kDayOne);
}

// A status text rubs out its own characters, one backspace, blank and
// backspace each, and nothing written before it.
TEST_F(Maintenance, AStatusTextLeavesWhatWasBeforeIt)
{
    Caller() << "Ready";
    { const StatusText status(Caller(), "Working..."); }
    EXPECT_EQ(caller.Screen(), "Ready");
}

// The game runs through its last day of play and stops the day after.
TEST_F(Maintenance, TheLastDayOfPlayIsStillPlayed)
{
    struct Case {
        int lastDay;
        MaintenanceRun run;
    };
    for (const Case c : {Case{3, MaintenanceRun::Daily}, Case{2, MaintenanceRun::GameOver}}) {
        Edit([&](GalaxyRecord& galaxy, EmpireTable& empires) {
            TwoPlayedEmpires(galaxy, empires);
            galaxy.lastDailyMaintenance = kDayOne;
            galaxy.lastDayOfPlay = kDayOne + c.lastDay * kSecondsPerDay;
        });
        NewRunOnDay(3);
        EXPECT_EQ(RunMaintenance(), c.run) << "last day " << c.lastDay;
    }
}

// Teams grow once an hour is counted off: exactly an hour after the last
// hourly maintenance it runs but counts off none (more than 3,600 seconds
// must lie between), an hour and a second later it counts off one.
TEST_F(Maintenance, PirateTeamsGrowOnlyWhenAnHourIsCountedOff)
{
    constexpr DateTime kHour = 3'600;
    struct Case {
        DateTime after;
        bool grown;
    };
    for (const Case c : {Case{kHour, false}, Case{kHour + 1, true}}) {
        Edit([](GalaxyRecord& galaxy, EmpireTable&) {
            galaxy.lastDailyMaintenance = kDayOne;
            galaxy.lastHourlyMaintenance = kDayOne + 9 * kHour;
            for (PirateTeam& team : PirateTeams())
                team.lastUpdate = 0;
        });
        NewRunAt(kDayOne + 9 * kHour + c.after);
        ASSERT_EQ(RunMaintenance(), MaintenanceRun::HourlyOnly) << c.after;
        Reload();
        for (const PirateTeam& team : PirateTeams())
            EXPECT_EQ(team.lastUpdate, c.grown ? Now() : 0) << c.after;
        CloseAllGalaxyOpens();
    }
}

TEST_F(Maintenance, TheDaysWorkIsSavedEvenWhileAVisitHoldsTheGalaxy)
{
    Edit(TwoPlayedEmpires);
    NewRunOnDay(1);
    ASSERT_EQ(OpenGalaxy(), 1);  // the main menu's open
    const std::string before = game.Read("Data/Galaxy.II");
    CatchUpMaintenance();
    EXPECT_TRUE(IsGalaxyOpen());
    EXPECT_NE(game.Read("Data/Galaxy.II"), before) << "written while the visit still holds it";
    // A visit that is cut off now must not find the day's maintenance undone.
    test::TempGame::ForgetGalaxy();
    ASSERT_EQ(OpenGalaxy(), 2);
    CloseAllGalaxyOpens();
    Reload();
    EXPECT_EQ(Galaxy().lastDailyMaintenance, Today());
    EXPECT_EQ(Empires()[0].turnsUsedToday, 0);
}

TEST_F(Maintenance, TheRunModeAnnouncesItselfAndNeedsAGame)
{
    NewRunOnDay(1);
    // The run mode returns the exit code of the program: 0 here, and 1 when there is no galaxy to
    // maintain.
    EXPECT_EQ(RunMaintenanceMode(), 0);
    EXPECT_EQ(caller.Screen(), "Running system maintenance:\nRunning daily maintenance...\n");
}

// The system log's lines without their date and time.
std::vector<std::string> LogLines(const test::TempGame& game)
{
    std::vector<std::string> lines;
    if (!game.Exists("SYSOP.LOG"))
        return lines;
    std::istringstream log(game.Read("SYSOP.LOG"));
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line.substr(line.find(":  ") + 3));
    }
    return lines;
}

// Each pass that ran is one line: which pass, the day of play, the hours
// counted off or the empires the day removed. The hours are counted from
// the last hourly stamp, midnight of day one at first: at 8:30 eight hours
// have passed in full, at 8:40 none since 8:00, on day two at 8:00 23 (an
// hour counts once more than an hour lies between); the daily pass stamps
// midnight, so at 8:05 eight are counted again.
TEST_F(Maintenance, EachPassThatRanIsALineOfTheSystemLog)
{
    Edit([](GalaxyRecord&, EmpireTable& empires) {
        test::Settle(empires, 0, "Amber");
        test::Settle(empires, 1, "Basalt").daysUntilInactive = 1;
        test::Settle(empires, 2, "Cobalt").population = 0;
    });
    NewRunAt(kDayOne + kEight + 30 * 60);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::HourlyOnly);
    NewRunAt(kDayOne + kEight + 40 * 60);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::HourlyOnly);
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    NewRunOnDay(1, kEight + 5 * 60);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::HourlyOnly);
    EXPECT_EQ(LogLines(game), (std::vector<std::string>{
                                  "Hourly maintenance, day 1 of play: 8 hours counted off.",
                                  "Hourly maintenance, day 2 of play: 23 hours counted off.",
                                  "Daily maintenance, day 2 of play: 2 empires removed (Basalt, Cobalt).",
                                  "Hourly maintenance, day 2 of play: 8 hours counted off.",
                              }));
}

TEST(MaintenanceWithoutGame, TheRunModeFindsNoGalaxy)
{
    // A scratch directory without a stored galaxy is wanted here, so this test does without the
    // fixture the others share.
    test::ScriptedCaller caller;
    test::TempGame game;
    EXPECT_EQ(RunMaintenance(), MaintenanceRun::GalaxyNotOpen);
    EXPECT_EQ(RunMaintenanceMode(), 1);
    EXPECT_EQ(caller.Screen(),
              "Running system maintenance:\nThe game has not been reset.  Please inform the sysop.\n");
    // Maintenance gives up before it creates any directory.
    EXPECT_FALSE(game.Exists("NEWS"));
    EXPECT_FALSE(game.Exists("Backup"));
}

// A visit with nothing for its ruler leaves the message and report files
// alone; what expired there goes with the day's maintenance.
TEST_F(Maintenance, TheDaysRunDropsExpiredMessagesAndReports)
{
    Edit([](GalaxyRecord&, EmpireTable& empires) {
        test::Settle(empires, 0, "Dark Star");
        test::Settle(empires, 3, "Red Sun");
    });
    for (DateTime expires : {Now() - 1, Now() + 3 * kSecondsPerDay}) {
        Message m;
        m.sender = 0;
        m.SetRecipients(EmpireSet::Of({3}));
        m.sent = Now() - kSecondsPerDay;
        m.expires = expires;
        ASSERT_TRUE(AppendObject(kMessageFile, m));
    }
    { ReportOut report(3, kBattlesFile); report << "Fresh."; }
    NewRunOnDay(1);
    ASSERT_EQ(RunMaintenance(), MaintenanceRun::Daily);
    std::vector<DateTime> left;
    StreamReader in;
    ASSERT_TRUE(in.Open(kMessageFile));
    while (auto object = in.ReadNext())
        left.push_back(static_cast<const Message&>(*object).expires);
    EXPECT_EQ(left, (std::vector<DateTime>{kDayOne + kEight + 3 * kSecondsPerDay}));
    EXPECT_GT(game.Size("Data/Battles.II"), 0u) << "a report within its week stays";
}

} // namespace
} // namespace qel
