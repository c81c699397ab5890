// A sysop sets up a game with the unattended reset and the game is then
// ready for callers: the real binary in a fresh directory.
#include <gtest/gtest.h>

#include "run_qel.h"

namespace qel::test {
namespace {

// The command is spelled "Reset" here and "reset" and "RESET" in the next test, so its case must
// not matter.
TEST(Reset, UnattendedResetMakesAValidGame)
{
    TempGameDir dir;
    QelRun reset = RunQel(dir.Path(), {"Reset", "-Reset.Defaults"});
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    // EXPECT lets one run list all missing data files; the news file is asserted instead because
    // its text is read next.
    for (const char* file : {"Data/System.II", "Data/Galaxy.II", "Data/Empire.II", "Data/Pirate.II",
                             "Data/Event.II", "Data/Report.II", "Data/Message.II",
                             "Data/CovertOp.II", "Data/Battles.II", "Data/Trading.II"})
        EXPECT_TRUE(dir.Exists(file)) << file << "\n" << reset.output;
    EXPECT_TRUE(dir.Exists("Backup"));
    ASSERT_TRUE(dir.Exists("NEWS/NEWS0.MSG")) << reset.output;
    const std::string news = dir.Read("NEWS/NEWS0.MSG");
    EXPECT_NE(news.find("The Galactic Times"), std::string::npos) << news;
    EXPECT_NE(news.find("The game was reset."), std::string::npos) << news;
    // A finished reset must not leave the node lock behind.
    EXPECT_FALSE(dir.Exists("InUse.VX"));

    // Only the refusal text is looked for; the exit code is not checked.
    QelRun visit = RunQel(dir.Path(), {"userlist"});
    EXPECT_EQ(visit.output.find("Sorry, this game has not been reset."), std::string::npos)
        << visit.output;
}

TEST(Reset, ASecondResetStartsTheNewsAfresh)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"reset", "-Reset.Defaults"}).exitCode, 0);
    // An old news file planted by hand: the second reset must remove it, not just rewrite
    // NEWS0.MSG.
    dir.Write("NEWS/NEWS4.MSG", "#date 1\r\nold news\r\n");
    QelRun again = RunQel(dir.Path(), {"RESET", "-Reset.Defaults"});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_FALSE(dir.Exists("NEWS/NEWS4.MSG"));
    const std::string news = dir.Read("NEWS/NEWS0.MSG");
    const auto first = news.find("The game was reset.");
    ASSERT_NE(first, std::string::npos) << news;
    // Searching from first + 1 skips the entry already found, so a hit means news was appended.
    // With first at npos the sum would wrap to 0, hence the assertion above.
    EXPECT_EQ(news.find("The game was reset.", first + 1), std::string::npos) << news;
}

} // namespace
} // namespace qel::test
