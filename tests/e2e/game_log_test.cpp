// "Game.Log": the visit as the caller saw it, kept in a file, under a
// header that names the caller.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game_files.h"
#include "run_qel.h"
#include "sysop/temp_game.h"

namespace qel::test {
namespace {

TEST(GameLog, TheLogOpensWithItsHeaderInPlainText)
{
    TempGame restorer;  // resources and records back as they were
    TempGameDir dir;
    ASSERT_EQ(RunQel(dir.Path(), {"Reset", "-Reset.Defaults"}).exitCode, 0);
    dir.Write("node1/DOOR32.SYS", CrLf({"2", "0", "38400", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"}));
    dir.Write("RESOURCE.DAT", "Game.Log \"Game.Log\"\n");
    const QelRun run = RunQelWithInput(dir.Path(), {dir.File("node1/DOOR32.SYS"), "-Stdio"}, " q", 10);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A line end, the box corner and 77 rules, then the side line and the
    // caller's name; no colour sequence.
    const std::string log = dir.Read("Game.Log");
    const std::string header = "\r\n\xDA" + std::string(77, '\xC4') + "\r\n\xB3 Log File for 'Ann Caller':  \r\n";
    EXPECT_NE(log.find(header), std::string::npos) << log;
    std::smatch color;
    const std::string after = log.substr(log.find(header));
    EXPECT_FALSE(std::regex_search(after, color, std::regex("\x1b\\[[0-9;]*m"))) << color.str().substr(1);
    TempGame::ForgetGalaxy();
}

} // namespace
} // namespace qel::test
