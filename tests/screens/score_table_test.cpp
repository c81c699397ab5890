/*
 * Checks the score table byte for byte, colour marks included. The fixture fills a roster, and a
 * test hands a view of it and a set of slots to ScoreTable, which writes to a ColorTrace or to a
 * scripted caller. Expected lines are put together from the same roster, so figures are formatted
 * by the test and not copied as literals. Resources are process-wide state, reset before and after
 * a test.
 */
#include <gtest/gtest.h>

#include "config/resource.h"
#include "platform/files.h"
#include "screens/empire_set.h"
#include "screens/score_table.h"
#include "screens/screens_fixture.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

using test::Left;
using test::Right;

std::string Rule(int length) { return std::string(static_cast<std::size_t>(length), '\xC4'); }

class ScoreTableTest : public ::testing::Test {
protected:
    ScoreTableTest()
    {
        ResetResources();
        roster.Add(0, "Alpha", 50).score = 1234;
        roster.Add(1, "Bravo", 0);  // no planets: dead
        // Slot 2 stays unnamed: the D expected for slot 3 shows that a row's letter comes from its
        // slot, not from its position in the table.
        roster.Add(3, "Delta", 80).masterPoints = 12;
    }
    ~ScoreTableTest() override { ResetResources(); }

    // The name and figures of a row, each after its colour mark.
    std::string Row(int slot, bool tournament)
    {
        const Empire& e = roster.Empires()[static_cast<std::size_t>(slot)];
        // Outside a tournament the columns take 32 + 11 + 11 + 13 = 67 characters. In one, score
        // and net worth give up a column apiece and the points add 7, which makes 72.
        std::string row = "{15}" + Left(std::string(e.Name()), 32) + "{11}" + Right(std::to_string(e.TotalPlanets()), 11) +
                          "{14}" + Right(NumberText(e.score), tournament ? 10 : 11) + "{13}" +
                          Right(NumberText(e.NetWorth()), tournament ? 12 : 13);
        if (tournament)
            row += "{10}" + Right(std::to_string(e.masterPoints), 7);
        return row;
    }

    // Counts what takes up room on the screen: the braces and all between them are left out, so
    // "{15}Al" counts 2.
    static std::size_t Visible(const std::string& text)
    {
        std::size_t count = 0;
        bool mark = false;
        for (char c : text) {
            if (c == '{' || c == '}')
                mark = c == '{';
            else if (!mark)
                ++count;
        }
        return count;
    }

    test::Roster roster;
    test::ColorTrace out;
};

TEST_F(ScoreTableTest, RowsAreSeventyOneWideOutsideATournament)
{
    ScoreTable(roster.View(), EmpireSet::Of({0, 1, 3}), &out);
    // A dead empire has no figures and its line no closing {7}, so it is spelt out here instead of
    // built by Row.
    const std::string expected = "{14}List of Players/Scores:\r\n"
                                 "ID  {15}Empire                          {11}    Planets{14}      Score{13}    Net Worth\r\n"
                                 "{8}" + Rule(71) + "\r\n" +
                                 "{2}<{14}A{2}> " + Row(0, false) + "{7}\r\n"
                                 "{2}<{14}B{2}> {15}Bravo                           {12}                 DEAD!\r\n"
                                 "{2}<{14}D{2}> " + Row(3, false) + "{7}\r\n"
                                 "{8}" + Rule(71) + "{7}\r\n";
    EXPECT_EQ(out.Text(), expected);
    // Row leaves out the letter part "<A> ", hence the 4: 67 + 4 = 71.
    EXPECT_EQ(Visible(Row(0, false)) + 4, 71u);
}

TEST_F(ScoreTableTest, TournamentAddsThePointsColumn)
{
    // Slots outside the set are still listed, but without brackets: {7} when alive, {4} when dead.
    // The unnamed slots give no line at all.
    ScoreTable(roster.View(true), EmpireSet::Of({3}), &out);
    const std::string expected = "{14}List of Players/Scores:\r\n"
                                 "ID  {15}Empire                          {11}    Planets{14}     Score{13}   Net Worth{10} Points\r\n"
                                 "{8}" + Rule(76) + "\r\n" +
                                 "{7} A  " + Row(0, true) + "{7}\r\n"
                                 "{4} B  {15}Bravo                           {12}                 DEAD!\r\n"
                                 "{2}<{14}D{2}> " + Row(3, true) + "{7}\r\n"
                                 "{8}" + Rule(76) + "{7}\r\n";
    EXPECT_EQ(out.Text(), expected);
    EXPECT_EQ(Visible(Row(3, true)) + 4, 76u);
}

TEST_F(ScoreTableTest, ColoursComeFromTheResources)
{
    LoadResourceText("Scores.Colors.Title 1\nScores.Colors.Brackets 5\nScores.Colors.Col0 6\n");
    ScoreTable(roster.View(), EmpireSet::Of({0}), &out);
    // The mark takes 3 characters, the title 23 and the line end 2, together 28.
    EXPECT_EQ(out.Text().substr(0, 28), "{1}List of Players/Scores:\r\n");
    EXPECT_NE(out.Text().find("{5}<{14}A{5}> {6}Alpha"), std::string::npos);
}

TEST_F(ScoreTableTest, AWaitingKeyCutsTheCallersTableShort)
{
    test::ScriptedCaller caller({.ansi = false});
    caller.Type("x");
    ScoreTable(roster.View(), EmpireSet{});
    // The waiting key stops the table after its heading: no row and no closing rule follow.
    EXPECT_EQ(caller.Sent(), "List of Players/Scores:\r\n"
                             "ID  Empire                              Planets      Score    Net Worth\r\n" +
                                 Rule(71) + "\r\n");
    // The key is noticed but not consumed, so it is still there for whatever reads input next.
    EXPECT_EQ(caller.KeysLeft(), 1u);
}

// Passing the caller stream itself is the caller's table too; a table
// written anywhere else is written whole.
TEST_F(ScoreTableTest, OnlyTheCallersTableIsCutShort)
{
    test::ScriptedCaller caller({.ansi = false});
    caller.Type("x");
    ScoreTable(roster.View(), EmpireSet{}, &Caller());
    EXPECT_EQ(caller.TakeSent(), "List of Players/Scores:\r\n"
                                 "ID  Empire                              Planets      Score    Net Worth\r\n" +
                                     Rule(71) + "\r\n");
    // The same key is still waiting, yet this table goes to another stream and must reach its
    // closing rule.
    ScoreTable(roster.View(), EmpireSet{}, &out);
    EXPECT_NE(out.Text().find("Delta"), std::string::npos);
    EXPECT_TRUE(out.Text().ends_with(Rule(71) + "{7}\r\n"));
    EXPECT_EQ(caller.KeysLeft(), 1u);
}

// Alive: a name, a planet or more and a person or more.
TEST_F(ScoreTableTest, OnePlanetAndOnePersonAreEnoughToLive)
{
    struct Case {
        int planets;
        int population;
        bool alive;
    };
    for (const Case c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        // Slot 5 is reused, as Add overwrites both counts.
        const Empire& empire = roster.Add(5, "Edge", c.planets, c.population);
        EXPECT_EQ(EmpireAlive(empire), c.alive) << c.planets << " " << c.population;
    }
}

TEST_F(ScoreTableTest, ClosedGalaxyWritesNothingAndLogsIt)
{
    // The log is written to the current directory, so the test moves to a scratch one first.
    test::TempDirectory dir;
    test::ScriptedCaller caller({.ansi = false});
    ScoreTable(EmpireSet{}, &out);
    EXPECT_EQ(out.Text(), "");
    std::string log;
    ASSERT_EQ(ReadWholeFile("SYSOP.LOG", log, kTextFileLimit), FileError::None);
    EXPECT_TRUE(log.ends_with(":  Galaxy not open.\r\n")) << log;
}

} // namespace
} // namespace qel
