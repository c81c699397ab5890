// The system log's line writer.
#include <gtest/gtest.h>

#include "messages/system_log.h"
#include "storage/storage_test_support.h"

namespace qel {
namespace {

// Writes lines inside a scratch directory and checks the three places a line ends up: the log
// file, the last-line getter and the panel hook.
TEST(SystemLogFile, LinesAreAppendedWithCrLfAndKeptForThePanel)
{
    testing::ScratchDirectory directory;
    std::string shown;
    SetSystemLogPanelHook([&shown](std::string_view line) { shown = line; });
    WriteSystemLogLine("first");
    WriteSystemLogLine("second line");
    // The hook refers to the local string, so it must be removed first.
    SetSystemLogPanelHook(nullptr);
    EXPECT_EQ(testing::ReadText(kSystemLogPath), "first\r\nsecond line\r\n");
    EXPECT_EQ(LastSystemLogLine(), "second line");
    EXPECT_EQ(shown, "second line");
}

TEST(SystemLogFile, ALogThatCannotBeOpenedLosesTheLineButStillShowsIt)
{
    testing::ScratchDirectory directory;
    // A directory at the log's path makes opening it as a file fail.
    std::filesystem::create_directory(kSystemLogPath);
    WriteSystemLogLine("nowhere");
    EXPECT_EQ(LastSystemLogLine(), "nowhere");
    EXPECT_TRUE(std::filesystem::is_directory(kSystemLogPath));
}

} // namespace
} // namespace qel
