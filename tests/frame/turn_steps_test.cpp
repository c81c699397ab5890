#include "frame/turn_steps.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "covert/event.h"
#include "platform/error_sink.h"
#include "sysop/temp_game.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

// Step 2 fires the delayed events, the bank's investments among them, in
// one sweep of "Data/Event". With the file in the way each sweep says it
// could not read it, so the lines count the sweeps.
TEST(TurnSteps, StepTwoSweepsTheEventFileOnce)
{
    test::TempGame game;
    test::ScriptedCaller caller;
    std::filesystem::create_directories("Data/Event.II/blocked");
    ResetNextDueTime(StartTime());
    int sweeps = 0;
    SetErrorSink([&](std::string_view message) {
        sweeps += message.find("Data/Event.II") != std::string_view::npos ? 1 : 0;
    });
    TurnEnvironment environment{Caller(), {}, {}, {}, {}};
    TurnStepTable steps = MakeTurnSteps(environment);
    Empire empire;
    empire.Reset(0, EmpireResetSettings{20, 5});
    TurnContext turn{empire};
    (void)steps[2].run(turn);
    SetErrorSink(nullptr);
    EXPECT_EQ(sweeps, 1);
}

// The year's steps: the interactive ones rewind first so that a visit cut
// off inside them runs them again; step 2 rewinds itself after the fleets
// and events; steps 13 and 15 do nothing.
TEST(TurnSteps, TheTableRewindsTheInteractiveStepsAndLeavesThirteenAndFifteenEmpty)
{
    using R = StepRewind;
    const R rewinds[kTurnSteps] = {R::No,    R::No,    R::ItselfLater, R::No, R::First, R::First,
                                   R::First, R::First, R::No,          R::First, R::First, R::First,
                                   R::No,    R::No,    R::No,          R::No, R::No,    R::No,
                                   R::No,    R::No,    R::No,          R::No};
    TurnEnvironment environment{Caller(), {}, {}, {}, {}};
    const TurnStepTable steps = MakeTurnSteps(environment);
    for (int step = 0; step < kTurnSteps; ++step) {
        const TurnStep& entry = steps[static_cast<std::size_t>(step)];
        EXPECT_EQ(entry.rewind, rewinds[step]) << "step " << step;
        EXPECT_EQ(static_cast<bool>(entry.run), step != 13 && step != 15) << "step " << step;
    }
}

// The table of steps on the caller's stream with the end-of-turn handlers a
// test gives, and an empire of 20 planets and 5 turns a day to run them on.
struct OneStep {
    explicit OneStep(EndOfTurnHandlers handlers = {})
        : environment{Caller(), {}, {}, std::move(handlers), {}}, steps(MakeTurnSteps(environment))
    {
        empire.Reset(0, EmpireResetSettings{20, 5});
    }
    StepAnswer Run(int step, bool unlimitedTurns = false)
    {
        TurnContext turn{empire, nullptr, unlimitedTurns};
        return steps[static_cast<std::size_t>(step)].run(turn);
    }

    TurnEnvironment environment;
    TurnStepTable steps;
    Empire empire;
};

// Step 1 begins the year's count of planets bought.
TEST(TurnSteps, StepOneClearsThePlanetsBoughtThisTurn)
{
    test::TempGame game;
    test::ScriptedCaller caller;
    OneStep one;
    one.empire.planetsBoughtThisTurn = 6;
    (void)one.Run(1);
    EXPECT_EQ(one.empire.planetsBoughtThisTurn, 0);
}

// Step 2 ends with a rule of 75 line characters in dark grey (8).
TEST(TurnSteps, StepTwoEndsWithARuleOfSeventyFive)
{
    test::TempGame game;
    test::ScriptedCaller caller;
    OneStep one;
    (void)one.Run(2);
    const std::string rule(75, '\xC4');
    EXPECT_NE(caller.Sent().find("\x1b[1;30m" + rule), std::string::npos) << caller.Sent();
    EXPECT_EQ(caller.Sent().find(rule + "\xC4"), std::string::npos);
}

// Trade is open at the end of the year only once the empire is out of
// protection (year 0 or later).
TEST(TurnSteps, TradeIsOfferedOnlyOutOfProtection)
{
    const struct {
        int year;
        const char* asked;
    } cases[] = {
        {-1, "\nDo you wish to [A]ttack, send a [M]essage, or [N]one? None\n"},
        {0, "\nDo you wish to [A]ttack, [T]rade, send a [M]essage, or [N]one? None\n"},
    };
    for (const auto& c : cases) {
        test::ScriptedCaller caller;
        EndOfTurnHandlers handlers;
        handlers.attack = [](int) { return true; };
        handlers.trade = [] {};
        handlers.message = [] {};
        OneStep one(handlers);
        one.empire.year = static_cast<std::int16_t>(c.year);
        caller.Type("n");
        (void)one.Run(14);
        EXPECT_EQ(caller.Screen(), c.asked) << c.year;
    }
}

// The last step asks "Continue" while a turn is left today; with the last
// turn used it only pauses and play stops.
TEST(TurnSteps, TheYearEndsAskingToContinueWhileTurnsAreLeft)
{
    const struct {
        int used;
        bool unlimited;
        bool asked;
    } cases[] = {
        {4, false, true},   // one of five left
        {5, false, false},  // all five used
        {5, true, true},    // a local-only game has no limit
    };
    for (const auto& c : cases) {
        test::ScriptedCaller caller;
        OneStep one;
        one.empire.turnsPerPeriod = 5;
        one.empire.turnsUsedToday = static_cast<std::int16_t>(c.used);
        caller.Type("y\r");
        const StepAnswer answer = one.Run(21, c.unlimited);
        EXPECT_EQ(caller.Screen().find("Continue") != std::string::npos, c.asked) << c.used << caller.Screen();
        EXPECT_EQ(answer, c.asked ? StepAnswer::Continue : StepAnswer::Stop) << c.used;
    }
}

} // namespace
} // namespace qel
