/*
 * Checks how a caller's time limit is counted down, warned of and enforced. Each test sets a limit
 * in minutes in the shared Terminal() state and moves the scripted clock by milliseconds.
 * MinutesLeft and TimeIsUp only answer, while CheckTime sends the warning or the closing line and
 * then ends the program, seen here as a ProgramEnded exception.
 */
#include "terminal/time_limit.h"

#include <gtest/gtest.h>

#include "colored_text.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

using test::ProgramEnded;
using test::ScriptedCaller;

TEST(TimeLimit, MinutesLeftAndNoLimit)
{
    ScriptedCaller caller;
    const int noLimits[] = {-1, 1000, 32767};
    for (int limit : noLimits) {
        Terminal().timeLimitMinutes = limit;
        // Each pass adds 10,000 seconds. Were a limit of 1000 counted down, the second pass would
        // leave 667 minutes, not 999.
        caller.Clock().Advance(10'000'000);
        EXPECT_EQ(MinutesLeft(), 999) << limit;
        EXPECT_FALSE(TimeIsUp());
        CheckTime();
    }
    EXPECT_EQ(caller.Sent(), "");
}

TEST(TimeLimit, WarnsOnceAfterNineMinutesEndsAfterTen)
{
    ScriptedCaller caller;
    Terminal().timeLimitMinutes = 10;
    caller.Clock().Advance(539'000);
    CheckTime();
    // 61 of the 600 seconds are left, and a begun minute counts as whole. The warning waits until
    // 60 are left.
    EXPECT_EQ(MinutesLeft(), 2);
    EXPECT_EQ(caller.Sent(), "");
    caller.Clock().Advance(1'000);
    CheckTime();
    CheckTime();
    EXPECT_EQ(caller.TakeSentText(), "Warning:  You have less than 1 minute remaining in this door!\n");
    caller.Clock().Advance(60'000);  // 600 seconds: not yet over
    CheckTime();
    EXPECT_FALSE(TimeIsUp());
    EXPECT_EQ(MinutesLeft(), 0);
    caller.Clock().Advance(1'000);
    EXPECT_TRUE(TimeIsUp());
    try {
        CheckTime();
        FAIL();
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 1);
    }
    EXPECT_EQ(caller.SentText(), "\nSorry, your time is up.  Please play again tomorrow!\n");
}

// A limit of 0 minutes is a limit: the time is up after the first second.
TEST(TimeLimit, ZeroMinutesIsALimit)
{
    ScriptedCaller caller;
    Terminal().timeLimitMinutes = 0;
    EXPECT_EQ(MinutesLeft(), 0);
    EXPECT_FALSE(TimeIsUp());
    caller.Clock().Advance(1'000);
    EXPECT_TRUE(TimeIsUp());
}

// The warning's first word and the end's line are in 14, the rest of the
// warning in 7.
TEST(TimeLimit, WarningAndEndInTheirColours)
{
    ScriptedCaller caller;
    Terminal().timeLimitMinutes = 1;
    // One minute leaves 60 seconds at the start, so the first check warns before the clock moves.
    CheckTime();
    EXPECT_EQ(test::ColoredText(caller.TakeSent()),
              "{14}Warning:  {7}You have less than 1 minute remaining in this door!\n");
    caller.Clock().Advance(61'000);
    EXPECT_THROW(CheckTime(), ProgramEnded);
    EXPECT_EQ(test::ColoredText(caller.Sent()), "\n{14}Sorry, your time is up.  Please play again tomorrow!\n");
}

} // namespace
} // namespace qel
