// A stalled or hostile line and a careless sysop against the real program:
// a caller who stops reading, the board's signals while a write is held up,
// links and FIFOs planted at the names of temporary files, a node lock that
// cannot be written or whose holder was killed, drop files that are no
// files, and a caller whose terminal sends CR NUL for Enter.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "caller_script.h"
#include "game_files.h"
#include "pty_caller.h"
#include "run_qel.h"

namespace qel::test {
namespace {

namespace fs = std::filesystem;
using Wiring = PtyCaller::Wiring;
using SteadyClock = std::chrono::steady_clock;

long long MsSince(SteadyClock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count();
}

class Hostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        QelRun reset = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
        ASSERT_EQ(reset.exitCode, 0) << reset.output;
    }

    // The caller on `wiring`, named by a drop file as the boards do.
    std::vector<std::string> LineFor(PtyCaller& caller, Wiring wiring, const std::string& resources = "")
    {
        if (wiring == Wiring::SerialDevice) {
            dir_.Write("RESOURCE.DAT", "Serial.Device \"" + caller.Device() + "\"\n" + resources);
            dir_.Write("node1/DOOR.SYS", CrLf({"COM1:", "2400", "8", "1", "0", "Y", "Y", "Y", "Y", "Sam"}));
            return {dir_.File("node1/DOOR.SYS")};
        }
        dir_.Write("RESOURCE.DAT", resources);
        const char* handle = wiring == Wiring::Socket ? "7" : "0";
        dir_.Write("node1/DOOR32.SYS", CrLf({"2", handle, "0", "B", "1", "Sam"}));
        return {dir_.File("node1/DOOR32.SYS")};
    }

    // Past the title to the main menu, then the caller stops reading and
    // asks for the menu again and again: the program's output backs up
    // until its write to the line is held up.
    void StallTheLine(PtyCaller& caller)
    {
        ASSERT_TRUE(caller.Next("PAUSED")) << caller.Seen() << caller.Local();
        caller.Type(" ");
        ASSERT_TRUE(caller.Next("Which one?")) << caller.Seen();
        caller.StopReading();
        caller.Type(std::string(400, '?'));
    }

    TempGameDir dir_;
};

// A telnet client that stops reading (a phone asleep with the connection
// open): after "Line.SendTimeOut" seconds without a byte taken the line
// counts as dropped while sending.
TEST_F(Hostile, ACallerWhoStopsReadingIsDroppedAfterTheSendTimeOut)
{
    PtyCaller caller(Wiring::Socket);
    caller.ShrinkSocketBuffers();
    std::vector<std::string> arguments = LineFor(caller, Wiring::Socket, "Line.SendTimeOut 2\n");
    ASSERT_TRUE(caller.Start(dir_.Path(), arguments));
    StallTheLine(caller);
    const auto stalled = SteadyClock::now();
    EXPECT_EQ(caller.Wait(10'000), 2) << caller.Local();
    EXPECT_GE(MsSince(stalled), 1'500);
    EXPECT_FALSE(dir_.Exists("InUse.VX"));
    EXPECT_NE(caller.Local().find("HANGUP:  COM0: could not write character"), std::string::npos) << caller.Local();
    EXPECT_NE(dir_.Read("SYSOP.LOG").find("The caller's line took nothing for 2 seconds: taken as a hang-up."),
              std::string::npos)
        << dir_.Read("SYSOP.LOG");
    EXPECT_NE(dir_.Read("SYSOP.LOG").find(" ended (hang-up: line dropped while sending): no empire.\r\n"),
              std::string::npos)
        << dir_.Read("SYSOP.LOG");
}

// The board's SIGHUP and SIGTERM while the program's write is held up end
// the visit within a second: a hang-up while sending (exit code 2, which
// also shows the program was in the write, not waiting for a key) and the
// terminate path (0), the lock freed either way.
TEST_F(Hostile, SignalsEndAWriteThatIsHeldUp)
{
    struct Case {
        const char* what;
        Wiring wiring;
        int signal;
        int code;
        const char* ending;  // how the visit log says it ended
    };
    const Case cases[] = {
        {"SIGHUP on a socket", Wiring::Socket, SIGHUP, 2, "hang-up: SIGHUP"},
        {"SIGTERM on a socket", Wiring::Socket, SIGTERM, 0, "signal SIGTERM"},
        {"SIGHUP on a pseudo-terminal", Wiring::StandardIo, SIGHUP, 2, "hang-up: SIGHUP"},
        {"SIGTERM on a pseudo-terminal", Wiring::StandardIo, SIGTERM, 0, "signal SIGTERM"},
        {"SIGHUP on a serial line", Wiring::SerialDevice, SIGHUP, 2, "hang-up: SIGHUP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)::unlink(dir_.File("SYSOP.LOG").c_str());
        PtyCaller caller(c.wiring);
        if (c.wiring == Wiring::Socket)
            caller.ShrinkSocketBuffers();
        std::vector<std::string> arguments = LineFor(caller, c.wiring);
        ASSERT_TRUE(caller.Start(dir_.Path(), arguments));
        StallTheLine(caller);
        usleep(1'500'000);
        caller.Signal(c.signal);
        EXPECT_EQ(caller.Wait(1'000), c.code) << caller.Local();
        EXPECT_FALSE(dir_.Exists("InUse.VX"));
        EXPECT_NE(dir_.Read("SYSOP.LOG").find(std::string(" ended (") + c.ending + "): no empire.\r\n"),
                  std::string::npos)
            << dir_.Read("SYSOP.LOG");
    }
}

// A symlink or a FIFO at the name a file is written under before it takes
// its place is removed, never followed or waited for: the link's target
// stays as it was, and the run ends by itself with every file written.
TEST_F(Hostile, LinksAndFifosAtTemporaryNamesAreNeverFollowed)
{
    int slot = -1;
    ASSERT_TRUE(PrepareJoinedGame(dir_.Path(), slot));
    const std::string victim = dir_.File("victim");
    const char* const temporaries[] = {
        "web/index.html.new", "web/news.html.new", "Backup/Galaxy.II.new", "Backup/Empire.II.new",
        "Data/Galaxy.II.new", "Data/Event.$$$",
    };
    for (const char* kind : {"symlink", "FIFO"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(AgeGame(dir_.Path(), 2));
        dir_.Write("victim", "keep me");
        fs::create_directories(dir_.File("web"));
        fs::create_directories(dir_.File("Backup"));
        for (const char* name : temporaries) {
            fs::remove(dir_.File(name));
            const std::string path = dir_.File(name);
            ASSERT_EQ(std::string(kind) == "FIFO" ? mkfifo(path.c_str(), 0600) : symlink(victim.c_str(), path.c_str()), 0)
                << name;
        }
        // The daily maintenance writes the backups, sweeps the streams,
        // saves the galaxy and writes the web pages; then the export again.
        dir_.Write("RESOURCE.DAT", "Web.Directory \"web\"\n");
        QelRun maintenance = RunQel(dir_.Path(), {"Maintenance"}, 20);
        EXPECT_EQ(maintenance.exitCode, 0) << maintenance.output;
        for (const char* name : {"web/index.html.new", "web/news.html.new"}) {
            fs::remove(dir_.File(name));
            const std::string path = dir_.File(name);
            ASSERT_EQ(std::string(kind) == "FIFO" ? mkfifo(path.c_str(), 0600) : symlink(victim.c_str(), path.c_str()), 0);
        }
        QelRun exported = RunQel(dir_.Path(), {"Export", "web"}, 20);
        EXPECT_EQ(exported.exitCode, 0) << exported.output;
        EXPECT_EQ(dir_.Read("victim"), "keep me");
        for (const char* page : {"web/index.html", "web/news.html", "Backup/Galaxy.II"})
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_.File(page)))) << page;
        for (const char* name : temporaries)
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.File(name)))) << name << " was left behind";
        EXPECT_TRUE(GameSurvived(dir_.Path()));
    }
}

// A lock that cannot be written (a file-size limit below its size) leaves
// no lock file behind and says so: the next run is not turned away.
TEST_F(Hostile, ALockThatCannotBeWrittenLeavesNoLock)
{
    PtyCaller run;
    run.LimitFileSize(120);
    ASSERT_TRUE(run.Start(dir_.Path(), {"Userlist"}));
    EXPECT_EQ(run.Wait(), 1) << run.Local();
    EXPECT_NE(run.Local().find("Error:  Could not take the node lock InUse.VX, disk full?"), std::string::npos)
        << run.Local();
    EXPECT_NE(dir_.Read("SYSOP.LOG").find("Could not write the node lock file InUse.VX, disk full?"),
              std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind("InUse", 0), std::string::npos) << entry.path();
    EXPECT_EQ(RunQel(dir_.Path(), {"Userlist"}).exitCode, 0);
}

// The board's last resort, SIGKILL, leaves the lock file; nobody holds it
// any more, so the next caller comes straight in.
TEST_F(Hostile, AVisitKilledWithSigkillLetsTheNextCallerIn)
{
    for (int visit = 0; visit < 2; ++visit) {
        PtyCaller caller(Wiring::StandardIo);
        std::vector<std::string> arguments = LineFor(caller, Wiring::StandardIo);
        ASSERT_TRUE(caller.Start(dir_.Path(), arguments));
        ASSERT_TRUE(caller.Next("PAUSED")) << caller.Seen() << caller.Local();
        caller.Type(" ");
        ASSERT_TRUE(caller.Next("Which one?")) << caller.Seen();
        ASSERT_TRUE(dir_.Exists("InUse.VX"));
        if (visit == 0) {
            caller.Kill();
            continue;
        }
        caller.Type("q");
        EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
        EXPECT_FALSE(dir_.Exists("InUse.VX"));
    }
}

// A FIFO (nobody ever writes it), a link to /dev/zero (endless) and a
// huge file as the drop file are refused at once, with the reason on the
// console and in the system log, and the program never grows for them.
TEST_F(Hostile, DropFilesThatAreNoFilesAreRefusedAtOnce)
{
    struct Case {
        const char* what;
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"FIFO", "DOOR32.SYS", "is not a regular file"},
        {"/dev/zero", "DOOR32.SYS", "is not a regular file"},
        {"200 MB", "DOOR32.SYS", "is larger than 64 KiB"},
        {"FIFO", "DOORFILE.VX", "DOORFILE.VX is not a regular file."},
        {"200 MB", "DOORFILE.VX", "DOORFILE.VX is larger than 64 KiB."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.what);
        fs::remove_all(dir_.File("node1"));
        fs::remove(dir_.File("DOORFILE.VX"));
        fs::remove(dir_.File("SYSOP.LOG"));
        const bool named = std::string(c.file) != "DOORFILE.VX";
        const std::string path = named ? dir_.File(std::string("node1/") + c.file) : dir_.File(c.file);
        fs::create_directories(dir_.File("node1"));
        if (std::string(c.what) == "FIFO")
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (std::string(c.what) == "/dev/zero")
            ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
        else
            fs::resize_file((dir_.Write(named ? std::string("node1/") + c.file : c.file, "2\r\n"), path), 200'000'000);
        const auto start = SteadyClock::now();
        QelRun run = RunQel(dir_.Path(), named ? std::vector<std::string>{path} : std::vector<std::string>{}, 10);
        EXPECT_LT(MsSince(start), 5'000);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_NE(dir_.Read("SYSOP.LOG").find(c.reason), std::string::npos) << dir_.Read("SYSOP.LOG");
        if (!named) {
            EXPECT_NE(run.output.find("DOORFILE.VX not found.  Please run the install program!"), std::string::npos);
        }
    }
    // The largest the program ever grew in any of these runs.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LT(usage.ru_maxrss, 100 * 1024) << "kilobytes";
}

// The same for the files a sysop supplies: a FIFO as a resource file and as
// the title screen is passed over at once and named in the system log; the
// visit goes on with the built-in title.
TEST_F(Hostile, SysopFilesThatAreNoFilesArePassedOver)
{
    ASSERT_EQ(mkfifo(dir_.File("RESOURCE.DAT").c_str(), 0600), 0);
    fs::create_directories(dir_.File("flavors/0"));
    ASSERT_EQ(mkfifo(dir_.File("flavors/0/Title.ANS").c_str(), 0600), 0);
    dir_.Write("node1/DOOR32.SYS", CrLf({"2", "0", "38400", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"}));
    QelRun run = RunQelWithInput(dir_.Path(), {dir_.File("node1/DOOR32.SYS"), "-Stdio"}, " q", 10);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Quelvane for Linux"), std::string::npos) << "the built-in title";
    const std::string log = dir_.Read("SYSOP.LOG");
    EXPECT_NE(log.find("RESOURCE.DAT is not a regular file."), std::string::npos) << log;
    EXPECT_NE(log.find("flavors/0/Title.ANS is not a regular file."), std::string::npos) << log;
}

// A board's stdio bridge passes the caller's telnet bytes on, and the
// telnet client sends Enter as CR NUL: every Enter is one key, so each
// question gets the answer typed and the empire is founded as named.
TEST_F(Hostile, AStandardIoCallerWhoseEnterIsCrNulAnswersEveryQuestionAsTyped)
{
    PtyCaller caller(Wiring::StandardIo);
    std::vector<std::string> arguments = LineFor(caller, Wiring::StandardIo);
    arguments.push_back("-Stdio");
    ASSERT_TRUE(caller.Start(dir_.Path(), arguments));
    std::vector<Step> steps = {{"PAUSED", " "}, {"Which one?", "2"}, {"Which one?", "4"}};
    for (const Step& step : JoinSteps("Captain Tester", "Testoria"))
        steps.push_back(step);
    steps.push_back({"Which one?", "q"});
    steps.push_back({"Which one?", "q"});
    for (const Step& step : steps) {
        ASSERT_TRUE(caller.Next(step.waitFor)) << caller.Seen();
        std::string keys = step.keys;
        if (!keys.empty() && keys.back() == '\r')
            keys += '\0';
        caller.Type(keys);
    }
    EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
    EXPECT_EQ(caller.Seen().find("not created"), std::string::npos) << caller.Seen();
    std::optional<StoredGame> game = ReadStoredGame(dir_.Path());
    ASSERT_TRUE(game);
    int found = 0;
    for (const Empire& empire : game->empires)
        found += empire.Name() == "Testoria" ? 1 : 0;
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace qel::test
