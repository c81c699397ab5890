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

} // namespace
} // namespace qel
