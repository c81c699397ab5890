// The run modes and the node lock as a sysop meets them: the real binary in
// a fresh directory.
#include <algorithm>
#include <cstdio>
#include <sys/wait.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "game_files.h"
#include "run_qel.h"

namespace qel::test {
namespace {

std::string LockFor(const std::string& caller, long long taken)
{
    return caller + "\r\n" + std::to_string(taken) + "\r\n\r\nThis file tells QEL that this user is still playing QEL.\r\n";
}

// The lock's times are UTC seconds.
long long UtcNow() { return static_cast<long long>(time(nullptr)); }

TEST(Entry, FreshDirectoryIsNotAGame)
{
    const std::vector<std::vector<std::string>> commandLines = {
        {}, {"sysop"}, {"USERLIST"}, {"Maintenance"}, {"-Local", "edit"},
    };
    for (const auto& arguments : commandLines) {
        TempGameDir dir;
        QelRun run = RunQel(dir.Path(), arguments);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("Sorry, this game has not been reset."), std::string::npos)
            << run.output;
        EXPECT_FALSE(dir.Exists("InUse.VX")) << "the lock must be released at exit";
    }
}

TEST(Entry, HeldLockRefusesWithCodeTwoAndIsLeftAlone)
{
    TempGameDir dir;
    std::string lock = LockFor("Someone Else", UtcNow() - 60);
    HeldNodeLock held(dir.File("InUse.VX"), lock);
    QelRun run = RunQel(dir.Path(), {"userlist"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("Error:  Game in use on another node."), std::string::npos);
    EXPECT_EQ(dir.Read("InUse.VX"), lock);
}

TEST(Entry, StaleLockIsTakenOverAndReleased)
{
    TempGameDir dir;
    dir.Write("InUse.VX", LockFor("Gone Away", UtcNow() - 3700));
    QelRun run = RunQel(dir.Path(), {});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output.find("Game in use"), std::string::npos);
    EXPECT_FALSE(dir.Exists("InUse.VX"));
}

TEST(Entry, GarbageLockFileCountsAsStale)
{
    TempGameDir dir;
    dir.Write("InUse.VX", std::string("\x01\x02\xff garbage", 11));
    QelRun run = RunQel(dir.Path(), {"MAINTENANCE"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_FALSE(dir.Exists("InUse.VX"));
}

// A lock that cannot be written keeps nobody out, so the run is refused
// rather than risk two nodes writing the same files; what lies at the
// lock's name is left as it is.
TEST(Entry, UnwritableLockRefusesTheRun)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    ASSERT_EQ(mkdir(dir.File("InUse.VX").c_str(), 0755), 0);
    QelRun run = RunQel(dir.Path(), {"Userlist"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Error:  Could not take the node lock InUse.VX: it is not a regular file."),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("InUse.VX")));
    EXPECT_FALSE(dir.Exists("Text/Userlist.TXT"));
}

// A switch with a number is refused where the sysop sees it, on the local
// console and in SYSOP.LOG, and the run goes on with the resource unset.
TEST(Entry, SwitchWithANumberIsRefusedAndLogged)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    QelRun run = RunQel(dir.Path(), {"Userlist", "-TimeOut=30", "-Local=yes"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string warning = "Warning:  switch -TimeOut=30 ignored: a switch can only say yes or no; numbers and "
                                "texts for TimeOut belong in a resource file.";
    EXPECT_NE(run.output.find(warning), std::string::npos) << run.output;
    const std::string log = dir.Read("SYSOP.LOG");
    EXPECT_NE(log.find(":  " + warning + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("-Local=yes"), std::string::npos) << log;
    EXPECT_TRUE(dir.Exists("Text/Userlist.TXT"));
}

// With a game set up, the run mode shows in what each run leaves behind:
// only the user list writes Text/Userlist.TXT, only a reset starts the news
// afresh. The first keyword of the order Reset, Sysop/Edit, Userlist,
// Maintenance wins wherever it stands and however it is written.
TEST(Entry, KeywordOrderDecidesTheRunMode)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    struct Case {
        std::vector<std::string> arguments;
        bool writesUserList;
    };
    const Case cases[] = {
        {{"maintenance", "USERLIST"}, true},
        {{"uSeRlIsT"}, true},
        {{"-Local", "Userlist", "-NOTimeOut"}, true},
    };
    for (const Case& c : cases) {
        std::remove(dir.File("Text/Userlist.TXT").c_str());
        QelRun run = RunQel(dir.Path(), c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.front() << "\n" << run.output;
        EXPECT_EQ(dir.Exists("Text/Userlist.TXT"), c.writesUserList) << c.arguments.front();
    }

    dir.Write("NEWS/NEWS0.MSG", "old news\r\n");
    QelRun reset = RunQel(dir.Path(), {"Userlist", "-Reset.Defaults", "rEsEt"});
    EXPECT_EQ(reset.exitCode, 0) << reset.output;
    EXPECT_EQ(dir.Read("NEWS/NEWS0.MSG").find("old news"), std::string::npos);
}

// "/?" counts only as the first argument; later it is just an unknown switch
// and the run is an ordinary visit (which needs a drop file).
TEST(Entry, OptionListOnlyAsFirstArgument)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("Text/Topics.HLP", "#key QEL-command-line-options\nqel Reset   set up the game\n#end\n");
    QelRun first = RunQel(dir.Path(), {"/?"});
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("qel Reset   set up the game"), std::string::npos) << first.output;

    QelRun later = RunQel(dir.Path(), {"-Local", "/?"});
    EXPECT_EQ(later.exitCode, 1) << later.output;
    EXPECT_NE(later.output.find("DOORFILE.VX not found.  Please run the install program!"),
              std::string::npos)
        << later.output;
}

// A drop file named after "/?" keeps "/?" first (the node's switch from
// the drop file goes after it): the list is the run, and that is no visit.
TEST(Entry, OptionListBeforeANamedDropFile)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("Text/Topics.HLP", "#key QEL-command-line-options\nqel Reset   set up the game\n#end\n");
    dir.Write("node2/DOOR32.SYS", CrLf({"2", "0", "38400", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "2"}));
    QelRun run = RunQelWithInput(dir.Path(), {"/?", dir.File("node2/DOOR32.SYS"), "-Stdio"}, " ", 10);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(dir.Read("SYSOP.LOG").find("Visit by"), std::string::npos) << dir.Read("SYSOP.LOG");
}

// The node of a visit is the -N switch's number; one that is no number
// is node 1.
TEST(Entry, TheNodeOfAVisitIsItsSwitchsNumber)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("DOOR32.SYS", CrLf({"2", "0", "38400", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"}));
    for (const auto& [node, logged] : {std::pair{"-N12", "node 12 "}, {"-N9", "node 9 "}, {"-N10", "node 10 "}, {"-N3x", "node 1 "},
                                       {"-N/", "node 1 "}, {"-N:", "node 1 "}, {"-N0", "node 1 "}}) {
        std::filesystem::remove(dir.File("SYSOP.LOG"));
        QelRun run = RunQelWithInput(dir.Path(), {dir.File("DOOR32.SYS"), "-Stdio", node}, " q", 10);
        EXPECT_EQ(run.exitCode, 0) << node << run.output;
        EXPECT_NE(dir.Read("SYSOP.LOG").find(std::string("Visit by Ann Caller on ") + logged), std::string::npos)
            << node << "\n" << dir.Read("SYSOP.LOG");
    }
}

// A drop file left behind that could not serve a visit stops only visits:
// the sysop's run modes go on.
TEST(Entry, ABadDropFileStopsOnlyAVisit)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    // A telnet line's drop file, but the caller is on no socket or terminal.
    dir.Write("node1/DOOR32.SYS", CrLf({"2", "0", "38400", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"}));
    const std::string door = dir.File("node1/DOOR32.SYS");
    EXPECT_EQ(RunQel(dir.Path(), {"Userlist", door}).exitCode, 0);
    QelRun visit = RunQel(dir.Path(), {door});
    EXPECT_EQ(visit.exitCode, 1) << visit.output;
    EXPECT_NE(visit.output.find("cannot start a visit"), std::string::npos) << visit.output;
}

// A shared game whose turn lock cannot be made (a file where the Nodes
// directory should be) is not played: the run ends with 1.
TEST(Entry, ATurnLockThatCannotBeTakenEndsWithOne)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("Nodes", "in the way");
    QelRun run = RunQel(dir.Path(), {"Userlist", "-Nodes.Shared"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Could not take the turn lock Nodes/Turn.LCK."), std::string::npos) << run.output;
}

// A shared game's run ends once: its lock times go to Nodes.Timing as one
// line, however many ways the end is reached (the run's own end, its exit).
TEST(Entry, ASharedRunWritesItsLockTimesOnce)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("RESOURCE.DAT", "Nodes.Shared #t\nNodes.Timing \"Nodes.Timing\"\n");
    QelRun run = RunQel(dir.Path(), {"Userlist"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string times = dir.Read("Nodes.Timing");
    EXPECT_EQ(std::count(times.begin(), times.end(), '\n'), 1) << times;
}

// The usage that cannot be written out is a failure.
TEST(Entry, AUsageThatCannotBeWrittenEndsWithOne)
{
    TempGameDir dir;
    const std::string command = "cd '" + dir.Path() + "' && '" + QEL_BINARY + "' --help >/dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string ok = "cd '" + dir.Path() + "' && '" + QEL_BINARY + "' --help >/dev/null 2>&1";
    const int fine = std::system(ok.c_str());
    ASSERT_TRUE(WIFEXITED(fine));
    EXPECT_EQ(WEXITSTATUS(fine), 0);
}

// Without the text there is nothing to make instructions of: two empty
// files would pass for them. With it, both files hold it.
TEST(Entry, InstructionsNeedTheirText)
{
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    QelRun missing = RunQel(dir.Path(), {"CreateINSTRUCTIONS"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output, "Text/Player.MSG not found: no instruction files written.\n");
    EXPECT_FALSE(dir.Exists("Text/Player.ANS"));
    EXPECT_FALSE(dir.Exists("Text/Player.TXT"));
    const std::string log = dir.Read("SYSOP.LOG");
    EXPECT_NE(log.find(":  Text/Player.MSG not found: no instruction files written.\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Visit by"), std::string::npos) << "no visit:\n" << log;

    dir.Write("Text/player.msg", "^\\0EHow to rule^\\07 an empire.\r\n");
    QelRun made = RunQel(dir.Path(), {"CreateINSTRUCTIONS"});
    EXPECT_EQ(made.exitCode, 0) << made.output;
    EXPECT_NE(dir.Read("Text/Player.TXT").find("How to rule an empire."), std::string::npos);
    EXPECT_NE(dir.Read("Text/Player.ANS").find("How to rule"), std::string::npos);
}

} // namespace
} // namespace qel::test
