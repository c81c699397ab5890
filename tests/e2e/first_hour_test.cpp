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
#include "game_files.h"
#include "run_qel.h"

namespace qel::test {
namespace {

// What the program writes to standard output alone.
std::string StandardOutput(const std::string& directory, const std::string& argument)
{
    return CommandOutput("cd '" + directory + "' && '" + QEL_BINARY + "' " + argument + " 2>/dev/null </dev/null");
}

// A sysop's run as cron makes it: standard output to nowhere, standard
// error collected alone.
QelRun CommandRun(const TempGameDir& dir, const std::string& argument)
{
    QelRun run;
    run.output = CommandOutput("cd '" + dir.Path() + "' && '" + QEL_BINARY + "' " + argument +
                               " 2>&1 >/dev/null </dev/null; echo \"exit $?\"");
    const auto at = run.output.rfind("exit ");
    if (at != std::string::npos) {
        run.exitCode = std::stoi(run.output.substr(at + 5));
        run.output.erase(at);
    }
    return run;
}

std::vector<std::string> Entries(const TempGameDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        names.push_back(entry.path().string());
    return names;
}

// The usage as the built program prints it in `directory`: its crontab
// line goes there and names the binary by its real path.
std::string Usage(const TempGameDir& dir)
{
    return UsageText(std::filesystem::canonical(dir.Path()).string(), std::filesystem::canonical(QEL_BINARY).string());
}

TEST(FirstHour, HelpPrintsTheUsageAnywhereAndWritesNothing)
{
    for (const char* argument : {"--help", "-h"}) {
        TempGameDir dir;
        QelRun run = RunQel(dir.Path(), {argument});
        EXPECT_EQ(run.exitCode, 0) << argument;
        EXPECT_EQ(run.output, Usage(dir)) << "nothing but the usage, and nothing on standard error";
        EXPECT_EQ(StandardOutput(dir.Path(), argument), Usage(dir));
        EXPECT_TRUE(Entries(dir).empty()) << "no SYSOP.LOG, no lock, no data";
    }
    // Before anything else: even in a game in use on another node.
    TempGameDir dir;
    dir.Write("InUse.VX", "Someone\r\n999,999,999,999\r\n");
    QelRun run = RunQel(dir.Path(), {"Maintenance", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, Usage(dir));
}

// The crontab line of the usage, run as printed the way cron runs it (from
// the home directory, PATH without the program's directory), maintains the
// game of the directory --help was run in, even one whose name the shell
// would split.
TEST(FirstHour, TheCronLineOfTheUsageRunsUnderCronsPath)
{
    TempGameDir dir;
    ASSERT_TRUE(std::filesystem::create_directory(dir.File("my game")));
    const std::string game = dir.File("my game");
    const std::string usage = RunQel(game, {"--help"}).output;
    const auto at = usage.find("0 * * * *  cd ");
    ASSERT_NE(at, std::string::npos) << usage;
    const std::string line = usage.substr(at, usage.find('\n', at) - at);
    const std::string prefix = "0 * * * *  ";
    const std::string quotedGame = "'" + std::filesystem::canonical(game).string() + "'";
    EXPECT_EQ(line.substr(prefix.size(), 3 + quotedGame.size()), "cd " + quotedGame) << line;
    const auto program = line.find(" && ") + 4;
    EXPECT_EQ(line[program], '/') << line;
    EXPECT_TRUE(std::filesystem::equivalent(line.substr(program, line.find(" Maintenance") - program), QEL_BINARY))
        << line;
    ASSERT_EQ(RunQel(game, {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("crontab-line", line.substr(prefix.size()) + "\necho $?\n");
    const std::string command = "cd / && env -i PATH=/usr/bin:/bin sh '" + dir.File("crontab-line") + "'";
    EXPECT_EQ(CommandOutput(command), "0\n") << "a cd that failed, or a game not found, is no 0";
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

// What cron mails: standard error a line per message, each ended by a
// newline, nothing padded, rubbed out or wrapped; and a directory that was
// never reset gets a message, not a SYSOP.LOG.
TEST(FirstHour, MaintenanceAndExportFromCronWriteALinePerMessage)
{
    TempGameDir fresh;
    const QelRun none = RunQel(fresh.Path(), {"Maintenance"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.output, "Sorry, this game has not been reset.\n");
    EXPECT_TRUE(Entries(fresh).empty()) << "nothing written in a directory never reset";

    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    ASSERT_TRUE(AgeGame(dir.Path(), 1));
    dir.Write("RESOURCE.DAT", "Web.Directory \"a directory with a long name for the pages of the galaxy\"\n");
    const QelRun daily = CommandRun(dir, "Maintenance");
    EXPECT_EQ(daily.exitCode, 0);
    EXPECT_EQ(daily.output, "Running system maintenance:\n"
                            "Running hourly maintenance...\n"
                            "Running daily maintenance...\n"
                            "Making backups...\n"
                            "Updating news files...\n"
                            "Searching for illegal nuclear bomb traders...\n"
                            "Checking top scores and lottery...\n"
                            "Made the directory a directory with a long name for the pages of the galaxy for the "
                            "web pages.\n");
    const QelRun exported = CommandRun(dir, "Export");
    EXPECT_EQ(exported.output, "Wrote a directory with a long name for the pages of the galaxy/index.html, "
                               "scores.json, news.html and news.xml.\n");
    dir.Write("blocker", "a file where the pages should go");
    dir.Write("RESOURCE.DAT", "Web.Directory \"blocker/site\"\n");
    ASSERT_TRUE(AgeGame(dir.Path(), 1));
    const std::string failed = CommandRun(dir, "Maintenance").output;
    EXPECT_NE(failed.find("Checking top scores and lottery...\n"
                          "Could not write the web pages to blocker/site: the directory could not be made.\n"),
              std::string::npos)
        << failed;
}

TEST(FirstHour, ExportWithoutAWritableDirectoryFails)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("blocker", "a file where the pages should go");
    QelRun blocked = RunQel(dir.Path(), {"Export", "blocker"});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.output.find("The web pages could not be written to blocker: the directory could not be made.\n"),
              std::string::npos)
        << blocked.output;
    const std::string log = dir.Read("SYSOP.LOG");
    EXPECT_NE(log.find(":  Could not write the web pages to blocker: the directory could not be made.\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("\r\n"), log.size() - 2) << "one line for one failure:\n" << log;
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
