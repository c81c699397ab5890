/*
 * Checks the ranking lists, the masters of the day, the score list and the score files made from a
 * small galaxy. A test founds empires in memory, calls Save, and then runs the function under
 * test, so a later change needs another Save. ShowRankings, ShowMasters and WriteScoreFiles are
 * called with no OpenGalaxy before them, while ShowScores is called between OpenGalaxy and
 * CloseGalaxy. The caller starts without colours, which lets most checks compare plain text, and
 * the colour checks switch them on.
 */
#include <gtest/gtest.h>

#include "empire/empire_table.h"
#include "config/resource.h"
#include "galaxy/rankings.h"
#include "galaxy/score_files.h"
#include "galaxy/galaxy.h"
#include "sysop/temp_game.h"
#include "platform/screen_model.h"
#include "screen_cells.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

std::vector<int> Slots(const std::vector<RankingEntry>& entries)
{
    std::vector<int> slots;
    for (const RankingEntry& entry : entries)
        slots.push_back(entry.slot);
    return slots;
}

// The sort must be stable. Planets (50, 80, 80) give the order 1, 2, 0. Net worth (7, 7, 9) then
// lifts slot 2 to the front, and the tie at 7 leaves slot 1 ahead of slot 0, where a sort from
// slot order would give 2, 0, 1. The scores are equal and change nothing.
TEST(RankEntries, EachSortStartsFromThePreviousOrder)
{
    std::vector<RankingEntry> entries{{0, 50, 7, 0, 0}, {1, 80, 7, 0, 0}, {2, 80, 9, 0, 0}};
    RankEntries(entries, RankBy::Planets);
    EXPECT_EQ(Slots(entries), (std::vector<int>{1, 2, 0}));
    RankEntries(entries, RankBy::NetWorth);
    EXPECT_EQ(Slots(entries), (std::vector<int>{2, 1, 0}));
    RankEntries(entries, RankBy::Score);
    EXPECT_EQ(Slots(entries), (std::vector<int>{2, 1, 0}));
}

class RankingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory("Data");
        Galaxy().SetName("Andromeda");
    }
    // Clears the planets that Reset hands out and puts the wanted number in type 0, so the total
    // is exactly the argument. The returned reference lets a test set one more field in the same
    // statement, which has to happen before Save.
    Empire& Found(int slot, const char* name, int planets)
    {
        Empire& empire = Empires()[static_cast<std::size_t>(slot)];
        empire.Reset(slot);
        empire.SetName(name);
        for (int type = 0; type < kPlanetTypes; ++type)
            empire.Planets(type).count = 0;
        empire.Planets(0).count = planets;
        return empire;
    }
    // ASSERT_TRUE leaves only this helper when it fails; the failure is recorded, but the test
    // body carries on.
    void Save() { ASSERT_TRUE(SaveGalaxy()); }

    test::TempGame game;
    test::ScriptedCaller caller{{.ansi = false}};
};

TEST_F(RankingsTest, NoEmpiresNoRankings)
{
    Save();
    ShowRankings();
    EXPECT_EQ(caller.Sent(), "There are no empires in this galaxy.\r\n");
}

TEST_F(RankingsTest, ThreeRankingsOutsideATournament)
{
    Found(0, "Alpha", 50).score = 300;
    Found(1, "Bravo", 80).score = 100;
    Found(2, "Charlie", 80).score = 200;
    Save();
    // Each ranking waits for one key, so three spaces are used up here and a tournament's fourth
    // ranking needs a fourth.
    caller.Type("   ");
    ShowRankings();
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string screen = caller.Screen();
    // The rule is as wide as the rows. The name column fits the longest name, "Charlie", so a row
    // with a two-digit planet count takes 22 characters and one with a three-digit score takes 24.
    const auto line = [](int width) { return std::string(static_cast<std::size_t>(width), '\xC4'); };
    EXPECT_NE(screen.find("Empires Sorted by Planets\n" + line(22) +
                          "\n<B> #1       Bravo  80\n"
                          "<C> #2     Charlie  80\n"
                          "<A> #3       Alpha  50\n" +
                          line(22) + "\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Empires Sorted by Score\n" + line(24) +
                          "\n<A> #1       Alpha   300\n"
                          "<C> #2     Charlie   200\n"
                          "<B> #3       Bravo   100\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Empires Sorted by Net Worth"), std::string::npos);
    EXPECT_EQ(screen.find("Tournament"), std::string::npos);
}

TEST_F(RankingsTest, TournamentPointsOnlyDuringATournament)
{
    Found(3, "Delta", 5).masterPoints = 4;
    // A last day of play is what turns the tournament ranking on. The value is cut to a whole
    // number of days of 86,400 seconds: 1,800,000,000 less the remainder 28,800 is 1,799,971,200.
    Galaxy().lastDayOfPlay = 1'800'000'000 - 1'800'000'000 % 86'400;
    Save();
    caller.Type("    ");
    ShowRankings();
    EXPECT_EQ(caller.KeysLeft(), 0u);
    EXPECT_NE(caller.Screen().find("Empires Sorted by Tournament Points\n" + std::string(19, '\xC4') +
                                   "\n<D> #1     Delta  4\n"),
              std::string::npos)
        << caller.Screen();
}

TEST_F(RankingsTest, MastersOfTheDay)
{
    Found(0, "Alpha", 5);
    Found(1, "Bravo", 5);
    Galaxy().planetMaster = 1;
    Galaxy().weaponsMaster = 0;
    // Here -1 means that there is no such master and its line is left out, while 0 above is a real
    // slot, Alpha's.
    Galaxy().solarMaster = -1;
    Save();
    ShowMasters();
    EXPECT_EQ(caller.TakeSent(), "Today's Planet Master is Bravo!\r\nToday's Weapons Master is Alpha!\r\n");
    EXPECT_FALSE(IsGalaxyOpen());

    SetCallerAnsi(true);
    ShowMasters();
    EXPECT_EQ(caller.TakeSent(), "Today's Planet Master is \x1b[1;36mBravo\x1b[0m!\r\n"
                                 "Today's Weapons Master is \x1b[1;35mAlpha\x1b[0m!\r\n");
    // The Solar Master in yellow (14), between the other two.
    Galaxy().solarMaster = 0;
    Save();
    ShowMasters();
    EXPECT_EQ(caller.TakeSent(), "Today's Planet Master is \x1b[1;36mBravo\x1b[0m!\r\n"
                                 "Today's Solar Master is \x1b[1;33mAlpha\x1b[0m!\r\n"
                                 "Today's Weapons Master is \x1b[1;35mAlpha\x1b[0m!\r\n");
}

TEST_F(RankingsTest, ScoresListEveryOccupiedEmpireMarked)
{
    Found(0, "Alpha", 5);
    // An empire without planets stays in the list, but DEAD! takes the place of its figures.
    Found(2, "Charlie", 0);
    Save();
    ASSERT_EQ(OpenGalaxy(), 1);
    ShowScores();
    CloseGalaxy();
    const std::string screen = caller.Screen();
    EXPECT_TRUE(screen.starts_with("\nList of Players/Scores:\n")) << screen;
    EXPECT_NE(screen.find("\n<A> Alpha "), std::string::npos) << screen;
    EXPECT_NE(screen.find("\n<C> Charlie                                          DEAD!\n"), std::string::npos)
        << screen;
}

} // namespace
} // namespace qel

namespace qel {
namespace {

class ScoreFilesTest : public RankingsTest {};

TEST_F(ScoreFilesTest, BothFilesHoldTheTableOfTheOccupiedEmpires)
{
    Found(0, "Alpha", 5);
    Save();
    ASSERT_TRUE(WriteScoreFiles());
    const std::string rule(71, '\xC4');
    const std::string text = game.Read("QELScore.TXT");
    EXPECT_TRUE(text.starts_with("List of Players/Scores:\r\n"
                                 "ID  Empire                              Planets      Score    Net Worth\r\n" +
                                 rule + "\r\n<A> Alpha                                     5"))
        << text;
    EXPECT_TRUE(text.ends_with("\r\n" + rule + "\r\n")) << text;
    const std::string ansi = game.Read("QELScore.ANS");
    EXPECT_TRUE(ansi.starts_with("\x1b[1;33mList of Players/Scores:\r\n")) << ansi;
    // Once the colour codes are stripped, both files must hold the same text.
    EXPECT_EQ(test::PlainText(ansi), test::PlainText(text));
    EXPECT_FALSE(IsGalaxyOpen());
}

TEST_F(ScoreFilesTest, AnEmptyNameWritesNoFile)
{
    // The resource text replaces the default file names, so the table goes to Board.TXT and
    // QELScore.TXT must not appear.
    LoadResourceText("Scores.File.ANSI \"\"\nScores.File.Text \"Board.TXT\"\n");
    Found(0, "Alpha", 5);
    Save();
    ASSERT_TRUE(WriteScoreFiles());
    EXPECT_FALSE(game.Exists("QELScore.ANS"));
    EXPECT_FALSE(game.Exists("QELScore.TXT"));
    EXPECT_TRUE(game.Exists("Board.TXT"));
}

} // namespace
} // namespace qel
namespace qel {
namespace {

TEST_F(RankingsTest, EachRankingIsDrawnInItsColours)
{
    // The heading yellow (14); the frame dark grey (8); the hot-key brackets
    // black (0) around the slot letter in light green (10); the place grey
    // (7), the name cyan (3) and the figure light cyan (11); all on black.
    caller.Console().UseScreen();
    SetCallerAnsi(true);
    Found(0, "Alpha", 50).score = 300;
    Found(1, "Bravo", 80).score = 100;
    Save();
    caller.Type("   ");
    ShowRankings();
    const ScreenModel& screen = *caller.Console().Screen();
    // The text is pinned first, because the colour checks go by position. Columns count from 1: in
    // "<B> #1     Bravo  80" the brackets are at 1 and 3, the place starts at 5, the name at 12
    // and the figure at 19.
    ASSERT_EQ(screen.RowText(2).substr(0, 25), "Empires Sorted by Planets");
    ASSERT_EQ(screen.RowText(4).substr(0, 20), "<B> #1     Bravo  80");
    test::ExpectCellColors(screen, {{2, 1, 14}, {3, 1, 8}, {4, 1, 0}, {4, 2, 10}, {4, 3, 0}, {4, 5, 7}, {4, 12, 3},
                                    {4, 19, 11}});
}

} // namespace
} // namespace qel
