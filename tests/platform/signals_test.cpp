#include "platform/signals.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace qel {
namespace {

// The handlers only note what came; it is taken most urgent first, each
// once. A broken pipe or a file-size limit ends nothing.
TEST(Signals, NotedAndTakenMostUrgentFirst)
{
    InstallSignalHandlers();
    while (TakePendingSignal() != PendingSignal::None) {
    }
    std::raise(SIGPIPE);
    std::raise(SIGXFSZ);
    EXPECT_FALSE(EndSignalPending());
    std::raise(SIGINT);
    EXPECT_FALSE(EndSignalPending()) << "an interrupt is no end of the line";
    std::raise(SIGTERM);
    EXPECT_TRUE(EndSignalPending());
    std::raise(SIGHUP);
    EXPECT_EQ(TakePendingSignal(), PendingSignal::Hangup);
    EXPECT_TRUE(EndSignalPending());
    EXPECT_EQ(TakePendingSignal(), PendingSignal::Terminate);
    EXPECT_FALSE(EndSignalPending());
    EXPECT_EQ(TakePendingSignal(), PendingSignal::Interrupt);
    EXPECT_EQ(TakePendingSignal(), PendingSignal::None);
    std::raise(SIGHUP);
    EXPECT_TRUE(EndSignalPending());
    EXPECT_EQ(TakePendingSignal(), PendingSignal::Hangup);
    EXPECT_FALSE(EndSignalPending());
}

// A program starts with no signal noted: a fresh process, so the run of
// the other tests leaves nothing behind.
TEST(SignalsDeathTest, NothingIsNotedAtTheStart)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool quiet = TakePendingSignal() == PendingSignal::None && !EndSignalPending();
            std::_Exit(quiet ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace qel
