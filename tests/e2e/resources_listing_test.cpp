// `qel --resources`: the table of settings on standard output, as --help
// prints the usage, from any directory and leaving nothing behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "command_output.h"
#include "config/settings.h"
#include "run_qel.h"

namespace qel::test {
namespace {

TEST(ResourcesListing, PrintsTheTableAnywhereAndWritesNothing)
{
    TempGameDir dir;
    QelRun run = RunQel(dir.Path(), {"--resources"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, SettingsDocument()) << "the table alone, nothing on standard error";
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "no SYSOP.LOG, no lock, no data";
    const std::string command = "cd '" + dir.Path() + "' && '" + QEL_BINARY + "' --resources 2>/dev/null </dev/null";
    EXPECT_EQ(CommandOutput(command), SettingsDocument()) << "standard output that is no terminal gets it too";

    // Before anything else: even in a game in use on another node.
    dir.Write("InUse.VX", "Someone\r\n999,999,999,999\r\n");
    run = RunQel(dir.Path(), {"Maintenance", "--resources"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, SettingsDocument());
}

} // namespace
} // namespace qel::test
