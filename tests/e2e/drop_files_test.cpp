// Drop files that cannot start a visit: each kind, empty, cut short, binary
// junk, huge, or with numbers no board means. The sysop is told why on the
// local console and in SYSOP.LOG, the program ends with code 1, and the
// game is left exactly as it was.
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "game_files.h"
#include "run_qel.h"

namespace qel::test {
namespace {

// Every file of the game directory but the system log, with its contents.
std::map<std::string, std::string> GameFiles(const TempGameDir& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        std::string name = std::filesystem::relative(entry.path(), dir.Path()).string();
        if (entry.is_regular_file() && name != "SYSOP.LOG" && name.rfind("node1/", 0) != 0)
            files[name] = dir.Read(name);
    }
    return files;
}

class BadDropFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        QelRun reset = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
        ASSERT_EQ(reset.exitCode, 0) << reset.output;
    }
    TempGameDir dir_;
};

TEST_F(BadDropFiles, RefusedBeforeTheGameIsTouched)
{
    // Junk says whatever its bytes happen to say: only the refusal counts.
    const std::string junk = [] {
        std::string bytes = "\xFF\xFE";
        for (int i = 0; i < 3000; ++i)
            bytes += static_cast<char>((i * 37 + 11) % 256);
        return bytes;
    }();
    const std::string huge = std::string(6'000'000, 'A');
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"DOOR32.SYS", "", "names no caller"},
        {"DOOR32.SYS", "2\r\n7\r\n38400\r\n", "names no caller"},
        {"DOOR32.SYS", junk, ""},
        {"DOOR32.SYS", huge, "is larger than 64 KiB"},
        {"DOOR32.SYS", "9\r\n7\r\n38400\r\nB\r\n1\r\nAnn\r\n", "comm type"},
        {"DOOR32.SYS", "2\r\n99\r\n38400\r\nB\r\n1\r\nAnn\r\n", "descriptor 99 is not open"},
        {"DOOR32.SYS", "2\r\n\r\n38400\r\nB\r\n1\r\nAnn\r\n", "descriptor 0"},
        {"DOOR.SYS", "", "names no caller"},
        {"DOOR.SYS", "COM1:\r\n2400\r\n", "names no caller"},
        {"DOOR.SYS", junk, ""},
        {"DOOR.SYS", "COM12:\r\n2400\r\n\r\n1\r\n\r\n\r\n\r\n\r\n\r\nBob\r\n", "no port"},
        {"DORINFO1.DEF", "", "names no caller"},
        {"DORINFO1.DEF", "BBS\nS\nS\nCOM1\n", "names no caller"},
        {"DORINFO1.DEF", huge + "\n" + huge, "is larger than 64 KiB"},
        {"DORINFO1.DEF", "BBS\nS\nS\nCOMX\n2400\n0\nAnn\nB\n", "no port"},
        {"CHAIN.TXT", "", "names no caller"},
        {"CHAIN.TXT", "1\nDee\n", "names no caller"},
        {"CHAIN.TXT", junk, ""},
        {"CHAIN.TXT", "1\nDee\nDee C\n\n\n\n\n\n\n\n\n\n\n1\n1\n60\n\n\n\n2400\n0\n", "no port"},
        {"DOOR32.SYS", "", "cannot be read"},
    };
    const auto before = GameFiles(dir_);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.file) + " case " + std::to_string(i));
        std::filesystem::remove_all(dir_.File("node1"));
        std::filesystem::remove(dir_.File("SYSOP.LOG"));
        bool missing = i + 1 == std::size(cases);
        if (!missing)
            dir_.Write(std::string("node1/") + c.file, c.text);
        QelRun run = RunQel(dir_.Path(), {dir_.File(std::string("node1/") + c.file)});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(GameFiles(dir_) == before) << "the game directory changed";
        // Junk may even name a serial port, which then cannot be opened.
        if (*c.reason == '\0')
            continue;
        EXPECT_NE(run.output.find("cannot start a visit: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_NE(dir_.Read("SYSOP.LOG").find(c.reason), std::string::npos) << dir_.Read("SYSOP.LOG");
    }
}

// A visit at the local keyboard needs a keyboard: started without a
// terminal it says so instead of playing to nobody.
TEST_F(BadDropFiles, LocalVisitWithoutAConsole)
{
    dir_.Write("node1/DOOR32.SYS", "0\r\n0\r\n0\r\nB\r\n1\r\nAnn\r\n");
    QelRun run = RunQel(dir_.Path(), {dir_.File("node1/DOOR32.SYS")});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no local console"), std::string::npos) << run.output;
    EXPECT_FALSE(dir_.Exists("InUse.VX"));
}

// Another node's lock turns a run away with code 2 whether or not there is
// a console: a cron job's maintenance and a local visit alike.
TEST_F(BadDropFiles, InUseRefusalNeedsNoConsole)
{
    dir_.Write("DOORFILE.VX", "Local Sysop\r\n1\r\n1\r\n25\r\n0\r\n0\r\n60\r\n");
    // The lock's time as the program counts it, thirty seconds ago.
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    HeldNodeLock held(dir_.File("InUse.VX"), "Someone Else\r\n" + std::to_string(timegm(&local) - 30) + "\r\n\r\n");
    for (const char* mode : {"Maintenance", "Visit"}) {
        QelRun run = RunQel(dir_.Path(), {mode});
        EXPECT_EQ(run.exitCode, 2) << mode << "\n" << run.output;
    }
}

} // namespace
} // namespace qel::test
