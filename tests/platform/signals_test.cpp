#include "platform/signals.h"

#include <csignal>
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

} // namespace
} // namespace qel
