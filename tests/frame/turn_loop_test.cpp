/*
 * Drives the loop that plays an empire's turns, using a table of recording steps in place of the
 * real ones. The loop takes the step number from the empire, moves the counter on before running
 * the step, and then saves, checks the time and looks whether the empire still stands and still
 * belongs to its ruler. Because the counter lives in the empire's record, a visit that was cut off
 * can resume from it. The tests replace single steps or service callbacks to watch one of these
 * rules at a time.
 */
#include "frame/turn_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "storage/galaxy/player.h"

namespace qel {
namespace {

// An empire that is ready to play: it has planets and people, so it does not count as collapsed,
// and its counter stands at step 1 with no turn used today.
Empire LivingEmpire(int turnsPerDay)
{
    Empire empire;
    empire.Reset(0, EmpireResetSettings{20, turnsPerDay});
    empire.SetName("Testland");
    empire.Planets(0).count = 3;
    empire.population = 1000;
    empire.turnStep = 1;
    empire.turnsUsedToday = 0;
    return empire;
}

// A table whose every step records its number (and the counter it saw).
struct Recorder {
    std::vector<int> steps;
    std::vector<int> countersSeen;
    TurnStepTable table;

    Recorder()
    {
        for (int i = 0; i < kTurnSteps; ++i) {
            // The step keeps a pointer to this recorder. A copy of the recorder would carry steps
            // that still write into the original, so tests use it in place.
            table[static_cast<std::size_t>(i)].run = [this, i](TurnContext& context) {
                steps.push_back(i);
                countersSeen.push_back(context.empire.turnStep);
                return StepAnswer::Continue;
            };
        }
    }
    int Count(int step) const
    {
        int n = 0;
        for (int s : steps)
            n += s == step;
        return n;
    }
};

TEST(TurnLoop, PlaysTheDaysTurnsAndNoMore)
{
    Empire empire = LivingEmpire(5);
    int startYear = empire.year;
    Recorder recorder;
    TurnContext context{empire};
    // The services are left empty: each callback is optional and the loop must run without it.
    RunTurnLoop(recorder.table, context, {});
    EXPECT_EQ(recorder.Count(21), 5);
    EXPECT_EQ(recorder.Count(1), 5);
    EXPECT_EQ(recorder.Count(0), 4);  // the first turn starts at step 1
    EXPECT_EQ(empire.turnsUsedToday, 5);
    EXPECT_EQ(empire.year, startYear + 5);
    // The fifth turn wraps the counter to 0, but the day's turns are used up by then, so step 0
    // waits for the next day.
    EXPECT_EQ(empire.turnStep, 0);
}

TEST(TurnLoop, StepsRunInOrderAndTheCounterIsAheadWhileTheyRun)
{
    Empire empire = LivingEmpire(1);
    Recorder recorder;
    TurnContext context{empire};
    RunTurnLoop(recorder.table, context, {});
    std::vector<int> expected;
    for (int i = 1; i < kTurnSteps; ++i)
        expected.push_back(i);
    EXPECT_EQ(recorder.steps, expected);
    // The counter already points to step 2 while step 1 runs.
    EXPECT_EQ(recorder.countersSeen.front(), 2);
    EXPECT_EQ(recorder.countersSeen.back(), 0);  // step 21 already wrapped the year
}

// A visit cut off inside a step leaves the counter as the step saw it: an
// interactive step is repeated, any other is not.
TEST(TurnLoop, CutOffStepResumesWhereTheRecordSaysTable)
{
    struct Case {
        StepRewind rewind;
        int resumesAt;
    };
    // Step 10 normally runs with the counter at 11, so a cut-off visit goes on with the next step.
    // With StepRewind::First the counter is put back to 10 while the step runs, and the step is
    // asked again.
    for (Case c : {Case{StepRewind::First, 10}, Case{StepRewind::No, 11}}) {
        Empire empire = LivingEmpire(5);
        Recorder recorder;
        int savedCounter = -1;
        recorder.table[10].rewind = c.rewind;
        recorder.table[10].run = [&](TurnContext& context) {
            savedCounter = context.empire.turnStep;  // what a save now would store
            return StepAnswer::Stop;
        };
        TurnContext context{empire};
        RunTurnLoop(recorder.table, context, {});
        EXPECT_EQ(savedCounter, c.resumesAt);

        // A new empire with the saved counter plays the part of the record loaded on the next
        // visit.
        Empire resumed = LivingEmpire(5);
        resumed.turnStep = static_cast<std::int16_t>(savedCounter);
        Recorder next;
        TurnContext again{resumed};
        RunTurnLoop(next.table, again, {});
        ASSERT_FALSE(next.steps.empty());
        EXPECT_EQ(next.steps.front(), c.resumesAt);
    }
}

TEST(TurnLoop, InteractiveStepThatFinishesIsNotRepeated)
{
    Empire empire = LivingEmpire(1);
    Recorder recorder;
    // The counter reads 6 while this step runs, so the loop has to move it to 7 once the step has
    // finished; otherwise step 6 would come again.
    recorder.table[6].rewind = StepRewind::First;
    TurnContext context{empire};
    RunTurnLoop(recorder.table, context, {});
    EXPECT_EQ(recorder.Count(6), 1);
    EXPECT_EQ(recorder.Count(7), 1);
}

TEST(TurnLoop, CollapseEndsPlayRightAfterTheStep)
{
    Empire empire = LivingEmpire(5);
    Recorder recorder;
    // This replaces the recording step, so 3 itself never shows up in the list and the last number
    // recorded is 2.
    recorder.table[3].run = [&](TurnContext& context) {
        for (PlanetEntry& entry : context.empire.planets)
            entry.count = 0;
        return StepAnswer::Continue;
    };
    int collapses = 0;
    int lastStep = -1;
    TurnLoopServices services;
    services.reportCollapse = [&](const Empire&) {
        ++collapses;
        lastStep = recorder.steps.empty() ? -1 : recorder.steps.back();
    };
    TurnContext context{empire};
    RunTurnLoop(recorder.table, context, services);
    EXPECT_EQ(collapses, 1);
    EXPECT_EQ(lastStep, 2);  // nothing ran after step 3
    EXPECT_EQ(recorder.Count(4), 0);
}

// In a game shared by several nodes the empire can go while its ruler
// answers a question: another node removes it, and a newcomer may take the
// slot. Play ends right after that step (and before the first one when the
// empire went before the loop began), said once, never on the newcomer's
// empire and never as a collapse.
TEST(TurnLoop, PlayEndsWhenTheEmpireIsNoLongerTheRulers)
{
    const std::function<void(Empire&)> removed = [](Empire& e) { e.Reset(0); };
    // The newcomer is player 8 while the ruler below is player 4. The slot holds a named empire
    // again, so only the player number tells the two apart.
    const std::function<void(Empire&)> taken = [](Empire& e) {
        e.Reset(0);
        e.SetName("Nova");
        e.SetPlayer(8);
    };
    // The change is held by reference, so the functions above must outlive the cases.
    struct Case {
        const char* what;
        int atStep;  // -1: before the loop
        const std::function<void(Empire&)>& change;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"removed in step 9", 9, removed, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"taken in step 9", 9, taken, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"taken before play", -1, taken, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Empire empire = LivingEmpire(5);
        empire.SetPlayer(4);
        Player ruler;
        ruler.SetNumber(4);
        Recorder recorder;
        if (c.atStep >= 0)
            recorder.table[static_cast<std::size_t>(c.atStep)].run = [&](TurnContext& context) {
                // The replacement has to record its own number, or step 9 would be missing from
                // the expected list.
                recorder.steps.push_back(c.atStep);
                c.change(context.empire);
                return StepAnswer::Continue;
            };
        else
            c.change(empire);
        int gone = 0;
        int collapses = 0;
        TurnLoopServices services;
        services.reportGone = [&] { ++gone; };
        services.reportCollapse = [&](const Empire&) { ++collapses; };
        TurnContext context{empire, &ruler};
        RunTurnLoop(recorder.table, context, services);
        ruler.SetNumber(-1);
        EXPECT_EQ(recorder.steps, c.steps);
        EXPECT_EQ(gone, 1);
        EXPECT_EQ(collapses, 0);
    }
}

TEST(TurnLoop, UnlimitedTurnsGoOnUntilAStepStops)
{
    // The empire is allowed 2 turns a day, but the last field of the context lifts that limit, and
    // only the Stop in the seventh turn ends play. That turn is counted too: it is booked before
    // step 21 runs.
    Empire empire = LivingEmpire(2);
    Recorder recorder;
    int ends = 0;
    recorder.table[21].run = [&](TurnContext&) {
        return ++ends == 7 ? StepAnswer::Stop : StepAnswer::Continue;
    };
    TurnContext context{empire, nullptr, true};
    RunTurnLoop(recorder.table, context, {});
    EXPECT_EQ(ends, 7);
    EXPECT_EQ(empire.turnsUsedToday, 7);
}

TEST(TurnLoop, SavesAndChecksTheClockAfterEveryStep)
{
    Empire empire = LivingEmpire(1);
    Recorder recorder;
    int saves = 0;
    int checks = 0;
    TurnLoopServices services;
    services.saveGalaxy = [&] { ++saves; };
    services.checkTimeLimit = [&] { ++checks; };
    TurnContext context{empire};
    RunTurnLoop(recorder.table, context, services);
    // A one-turn day that starts at step 1 runs steps 1 to 21, which makes 21 saves and 21 checks.
    EXPECT_EQ(saves, 21);
    EXPECT_EQ(checks, 21);
}

TEST(TurnLoop, CounterOutsideTheTableIsReportedAndSkipped)
{
    Empire empire = LivingEmpire(2);
    // The table has 22 steps, so 40 points outside it. The loop reports this once and goes on
    // instead of ending the visit.
    empire.turnStep = 40;
    Recorder recorder;
    int reports = 0;
    TurnLoopServices services;
    services.notInstalled = [&] { ++reports; };
    TurnContext context{empire};
    RunTurnLoop(recorder.table, context, services);
    EXPECT_EQ(reports, 1);
    ASSERT_FALSE(recorder.steps.empty());
    EXPECT_EQ(recorder.steps.front(), 0);  // 40 wraps to the next turn
}

// An empire is gone with no planet or no people left; one of each keeps it.
TEST(TurnLoop, OnePlanetAndOnePersonKeepAnEmpire)
{
    // Planets and people are tested separately, and a negative number counts as none.
    const struct {
        int planets;
        int population;
        bool collapsed;
    } cases[] = {
        {1, 1, false}, {0, 1, true}, {1, 0, true}, {-1, 1, true}, {1, -1, true},
    };
    for (const auto& c : cases) {
        Empire empire = LivingEmpire(5);
        // Every kind is cleared first, so that the total is exactly the count given in the case.
        for (PlanetEntry& entry : empire.planets)
            entry.count = 0;
        empire.Planets(0).count = c.planets;
        empire.population = c.population;
        EXPECT_EQ(HasCollapsed(empire), c.collapsed) << c.planets << " " << c.population;
    }
}

// Only steps 0 to 21 exist: -1 and 22 are reported as not installed and
// run nothing.
TEST(TurnLoop, StepsJustOutsideTheTableAreNotInstalled)
{
    Empire empire = LivingEmpire(2);
    Recorder recorder;
    int reports = 0;
    TurnLoopServices services;
    services.notInstalled = [&] { ++reports; };
    TurnContext context{empire};
    // A step that does not exist still answers Continue, so a bad number alone does not stop play.
    for (int step : {-1, 22})
        EXPECT_EQ(RunTurnStep(recorder.table, step, context, services), StepAnswer::Continue) << step;
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(recorder.steps.empty());
    (void)RunTurnStep(recorder.table, 21, context, services);
    // Step 21 is the last valid one: it runs, and the number of reports stays at 2.
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(recorder.steps, std::vector<int>{21});
}

} // namespace
} // namespace qel
