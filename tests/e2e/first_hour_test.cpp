// A new sysop's first hour with the real binary: the usage, a clean first
// reset with the help texts in place, a user list that changes nothing, and
// the web export's errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include "command_output.h"
#include "frame/usage.h"
#include "run_qel.h"

namespace qel::test {
namespace {

// What the program writes to standard output alone.
std::string StandardOutput(const std::string& directory, const std::string& argument)
{
    return CommandOutput("cd '" + directory + "' && '" + QEL_BINARY + "' " + argument + " 2>/dev/null </dev/null");
}

std::vector<std::string> Entries(const TempGameDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        names.push_back(entry.path().string());
    return names;
}

// The usage as the built program prints it: its crontab line names the
// binary by its real path.
std::string Usage() { return UsageText(std::filesystem::canonical(QEL_BINARY).string()); }

TEST(FirstHour, HelpPrintsTheUsageAnywhereAndWritesNothing)
{
    for (const char* argument : {"--help", "-h"}) {
        TempGameDir dir;
        QelRun run = RunQel(dir.Path(), {argument});
        EXPECT_EQ(run.exitCode, 0) << argument;
        EXPECT_EQ(run.output, Usage()) << "nothing but the usage, and nothing on standard error";
        EXPECT_EQ(StandardOutput(dir.Path(), argument), Usage());
        EXPECT_TRUE(Entries(dir).empty()) << "no SYSOP.LOG, no lock, no data";
    }
    // Before anything else: even in a game in use on another node.
    TempGameDir dir;
    dir.Write("InUse.VX", "Someone\r\n999,999,999,999\r\n");
    QelRun run = RunQel(dir.Path(), {"Maintenance", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, Usage());
}

// The crontab line of the usage, run as cron would run it (PATH without the
// program's directory), starts the program.
TEST(FirstHour, TheCronLineOfTheUsageRunsUnderCronsPath)
{
    TempGameDir dir;
    const std::string usage = RunQel(dir.Path(), {"--help"}).output;
    const auto at = usage.find("0 * * * *  cd /srv/qel && ");
    ASSERT_NE(at, std::string::npos) << usage;
    const std::string line = usage.substr(at, usage.find('\n', at) - at);
    const std::string prefix = "0 * * * *  cd /srv/qel && ";
    const std::string program = line.substr(prefix.size(), line.find(" Maintenance") - prefix.size());
    EXPECT_EQ(program.front(), '/') << line;
    EXPECT_TRUE(std::filesystem::equivalent(program, QEL_BINARY)) << program;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    const std::string command = "cd '" + dir.Path() + "' && env -i PATH=/usr/bin:/bin sh -c '" + program +
                                " Maintenance >/dev/null 2>&1; echo $?'";
    EXPECT_EQ(CommandOutput(command), "0\n");
}

TEST(FirstHour, AFirstResetIsCleanAndBringsTheHelpTexts)
{
    TempGameDir dir;
    QelRun reset = RunQel(dir.Path(), {"Reset", "-Reset.Defaults"});
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    EXPECT_FALSE(dir.Exists("SYSOP.LOG")) << dir.Read("SYSOP.LOG");
    ASSERT_TRUE(dir.Exists("Text/Topics.HLP"));
    std::ifstream sample(std::string(QEL_SAMPLE_DIR) + "/Text/Topics.HLP", std::ios::binary);
    std::stringstream expected;
    expected << sample.rdbuf();
    EXPECT_EQ(dir.Read("Text/Topics.HLP"), expected.str());
    EXPECT_EQ(reset.output.find("not found."), std::string::npos) << reset.output;
}

TEST(FirstHour, TheSysopsOwnHelpTextsStay)
{
    TempGameDir dir;
    dir.Write("text/TOPICS.HLP", "#key reset-inflation\nOur own words.\\n\n#end\n");
    QelRun reset = RunQel(dir.Path(), {"Reset", "-Reset.Defaults"});
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    EXPECT_EQ(dir.Read("text/TOPICS.HLP"), "#key reset-inflation\nOur own words.\\n\n#end\n");
    EXPECT_FALSE(dir.Exists("Text"));
}

// Every file of Data/ with its bytes and inode (a replaced file has a new one).
std::map<std::string, std::pair<std::string, ino_t>> DataFiles(const TempGameDir& dir)
{
    std::map<std::string, std::pair<std::string, ino_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("Data"))) {
        struct stat status {};
        EXPECT_EQ(::stat(entry.path().c_str(), &status), 0);
        const std::string name = "Data/" + entry.path().filename().string();
        files[name] = {dir.Read(name), status.st_ino};
    }
    return files;
}

TEST(FirstHour, UserlistAndExportOnlyReadTheGame)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    const auto before = DataFiles(dir);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"Userlist"}, std::vector<std::string>{"Export", "web"}}) {
        QelRun run = RunQel(dir.Path(), arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(DataFiles(dir) == before) << arguments[0] << " rewrote a data file";
    }
    EXPECT_TRUE(dir.Exists("web/index.html"));
    EXPECT_TRUE(dir.Exists("web/news.html"));
}

// From cron or a script, standard output is a file or a pipe: the sysop's
// run modes write nothing there (their messages go to standard error).
TEST(FirstHour, RunsWithoutATerminalWriteNothingToStandardOutput)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    for (const char* mode : {"Userlist", "Maintenance", "Export web", "Reset -Reset.Defaults"})
        EXPECT_EQ(StandardOutput(dir.Path(), mode), "") << mode;
    QelRun run = RunQel(dir.Path(), {"Maintenance"});
    EXPECT_NE(run.output.find("Running system maintenance:\n"), std::string::npos) << "told on standard error";
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\n.\n"), std::string::npos) << run.output;
}

TEST(FirstHour, ExportWithoutAWritableDirectoryFails)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("blocker", "a file where the pages should go");
    QelRun blocked = RunQel(dir.Path(), {"Export", "blocker"});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.output.find("The web pages could not be written to blocker; see SYSOP.LOG."),
              std::string::npos)
        << blocked.output;
    QelRun nowhere = RunQel(dir.Path(), {"Export"});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_NE(nowhere.output.find("No directory for the web pages"), std::string::npos) << nowhere.output;
    dir.Write("RESOURCE.DAT", "Web.Directory \"" + dir.File("site") + "\"\n");
    EXPECT_EQ(RunQel(dir.Path(), {"export"}).exitCode, 0);
    EXPECT_TRUE(dir.Exists("site/index.html"));
    QelRun fresh = RunQel(dir.File("site"), {"Export", "web"});
    EXPECT_EQ(fresh.exitCode, 1) << "a directory without a game";
    EXPECT_NE(fresh.output.find("Sorry, this game has not been reset."), std::string::npos);
}

} // namespace
} // namespace qel::test
