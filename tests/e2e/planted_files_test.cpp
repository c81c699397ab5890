// Links and FIFOs a hostile local user plants at the names the program
// writes by name (the turn lock, the system log, the user list, today's
// news, the game log, the timing file): the run never follows them, never
// waits on them, says once which file it refused, and leaves their targets
// as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game_files.h"
#include "run_qel.h"
#include "sysop/temp_game.h"

namespace qel::test {
namespace {

namespace fs = std::filesystem;

enum class Planted { Link, DanglingLink, Fifo };

const char* NameOf(Planted planted)
{
    switch (planted) {
    case Planted::Link: return "link";
    case Planted::DanglingLink: return "dangling link";
    case Planted::Fifo: return "FIFO";
    }
    return "";
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class PlantedFiles : public ::testing::Test {
protected:
    void TearDown() override { TempGame::ForgetGalaxy(); }

    void Plant(const std::string& name, Planted planted) const
    {
        const std::string path = dir_.File(name);
        fs::create_directories(fs::path(path).parent_path());
        fs::remove(path);
        switch (planted) {
        case Planted::Link: fs::create_symlink(dir_.File("victim"), path); break;
        case Planted::DanglingLink: fs::create_symlink(dir_.File("ghost"), path); break;
        case Planted::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
        }
    }

    // Every older day's news is there and the last cannot be cleared away,
    // so the day's rotation leaves today's file where it is and the daily
    // paper is written at its name.
    void HoldTodaysNewsInPlace() const
    {
        for (int day = 1; day <= 8; ++day)
            dir_.Write("NEWS/NEWS" + std::to_string(day) + ".MSG", "#date 1\r\nold\r\n");
        fs::create_directories(dir_.File("NEWS/NEWS9.MSG"));
        dir_.Write("NEWS/NEWS9.MSG/keep", "");
    }

    TempGame restorer_;  // resources and records back as they were
    TempGameDir dir_;
};

TEST_F(PlantedFiles, NothingPlantedAtANameWrittenToIsFollowedOrWaitedFor)
{
    const std::vector<std::string> userlist = {"Userlist"};
    const std::string visit = dir_.File("node1/DOOR32.SYS");
    struct Case {
        const char* file;
        const char* resources;
        std::vector<std::string> arguments;
        int exitCode;
        // Where the refusal shows besides the system log: the console, or
        // standard error for the system log itself; a remote visit keeps
        // the console quiet.
        bool shownOnConsole;
        bool daily;
    };
    const Case cases[] = {
        {"Nodes/Turn.LCK", "Nodes.Shared #t\n", userlist, 1, true, false},
        // Two refused switches: two lines for the log, one refusal.
        {"SYSOP.LOG", "", {"Userlist", "-TimeOut=30", "-Flavor=2"}, 0, true, false},
        {"Text/Userlist.TXT", "", userlist, 1, true, false},
        {"NEWS/NEWS0.MSG", "", {"Maintenance"}, 0, true, true},
        {"Game.Log", "Game.Log \"Game.Log\"\n", {visit, "-Stdio"}, 0, false, false},
        {"Nodes.Timing", "Nodes.Shared #t\nNodes.Timing \"Nodes.Timing\"\n", userlist, 0, true, false},
    };
    QelRun reset = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    dir_.Write("node1/DOOR32.SYS", CrLf({"2", "0", "38400", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"}));
    for (const Case& c : cases) {
        for (Planted planted : {Planted::Link, Planted::DanglingLink, Planted::Fifo}) {
            SCOPED_TRACE(std::string(c.file) + " as a " + NameOf(planted));
            dir_.Write("victim", "keep me");
            fs::remove(dir_.File("ghost"));
            fs::remove(dir_.File("SYSOP.LOG"));
            dir_.Write("RESOURCE.DAT", c.resources);
            if (c.daily) {
                HoldTodaysNewsInPlace();
                ASSERT_TRUE(AgeGame(dir_.Path(), 1));
            }
            Plant(c.file, planted);
            QelRun run = RunQelWithInput(dir_.Path(), c.arguments, " q", 10);
            EXPECT_EQ(run.exitCode, c.exitCode) << "-1: the run hung\n" << run.output;
            EXPECT_EQ(dir_.Read("victim"), "keep me");
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.File("ghost")))) << "the dangling link was followed";
            const fs::file_type type = fs::symlink_status(dir_.File(c.file)).type();
            EXPECT_EQ(type, planted == Planted::Fifo ? fs::file_type::fifo : fs::file_type::symlink);
            const std::string refusal = std::string(c.file) + " is not a regular file.";
            if (c.shownOnConsole) {
                EXPECT_EQ(Count(run.output, refusal), 1u) << run.output;
            }
            if (std::string(c.file) != "SYSOP.LOG") {
                EXPECT_EQ(Count(dir_.Read("SYSOP.LOG"), refusal), 1u) << dir_.Read("SYSOP.LOG");
            }
            fs::remove(dir_.File(c.file));
        }
    }
    EXPECT_TRUE(GameSurvived(dir_.Path()));
}

// A turn lock whose counter cannot be read (cut short inside it): the run
// says so and ends before it plays or writes anything.
TEST_F(PlantedFiles, ATurnLockCounterThatCannotBeReadEndsTheRun)
{
    QelRun reset = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    dir_.Write("RESOURCE.DAT", "Nodes.Shared #t\n");
    dir_.Write("Nodes/Turn.LCK", "abc");
    QelRun run = RunQel(dir_.Path(), {"Userlist"}, 10);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string said = "Could not read the turn lock Nodes/Turn.LCK: the run ends without saving.";
    EXPECT_NE(run.output.find("Error:  " + said), std::string::npos) << run.output;
    EXPECT_NE(dir_.Read("SYSOP.LOG").find(said), std::string::npos);
    EXPECT_FALSE(dir_.Exists("Text/Userlist.TXT")) << "the run went on";
}

} // namespace
} // namespace qel::test
