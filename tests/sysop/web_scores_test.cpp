// The score list on the web: the rows of the game's score table in the
// order of the ranking by score, each with its place and the marks of what
// the game tells every player; the same as data.
#include "sysop/web_scores.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <regex>
#include <sstream>

#include "sysop/web_site.h"

namespace qel {
namespace {

// A galaxy and empires held in the fixture itself, handed straight to the functions under test, so
// no game directory is needed. Four slots are settled, out of score order, to show that the sheet
// does the sorting.
class WebScoresTest : public ::testing::Test {
protected:
    WebScoresTest()
    {
        Settle(2, "Zo\x89's <b>Realm</b>", 300);
        Settle(5, "Fallen", 0).population = 0;
        // Protection ends between year -1 and year 0, so these two empires stand on either side of
        // the limit: the first gets the mark and the second does not.
        Settle(7, "Third \"Star\"", 500).year = -1;  // the last year of protection
        empires[2].year = 0;                            // the first year without
        Settle(9, "Coup", 400).insurgency = 7;
        // Both titles hold slot numbers: 7 is the empire shown as H, 9 the one shown as J.
        galaxy.planetMaster = 7;
        galaxy.weaponsMaster = 9;
        galaxy.firstDayOfPlay = 100 * kSecondsPerDay;
    }

    // Gives back the empire in the array, so a caller can change one more field on the same line.
    // Year 5 is past protection and keeps that mark off unless a test asks for it.
    Empire& Settle(int slot, const char* name, int score)
    {
        Empire& empire = empires[static_cast<std::size_t>(slot)];
        empire.Reset(slot);
        empire.SetName(name);
        empire.year = 5;
        empire.score = score;
        return empire;
    }

    // Two days after the first day of play, which is day 3. The sheet is made anew on each call,
    // so changes to the galaxy or empires must come before it.
    ScoreSheet Sheet() const { return MakeScoreSheet(galaxy, empires, galaxy.firstDayOfPlay + 2 * kSecondsPerDay); }

    GalaxyRecord galaxy;
    std::array<Empire, 25> empires{};
};

TEST_F(WebScoresTest, RowsInRankOrderByScoreWithTheirMarks)
{
    const ScoreSheet sheet = Sheet();
    EXPECT_EQ(sheet.dayOfPlay, 3);
    // Stops the test on a wrong count, because the loop below uses the sheet's row numbers to
    // index the four expected entries.
    ASSERT_EQ(sheet.rows.size(), 4u);
    struct Expected {
        char letter;
        int rank;
        bool alive;
        std::vector<std::string> marks;
    };
    // Scores 500, 400, 300 and 0 give this order. A letter is A plus the slot, so slot 7 is H, and
    // the marks for an empire's state come before its title.
    const Expected expected[] = {
        {'H', 1, true, {"Protected", "Planet Master"}},
        {'J', 2, true, {"Under Coup", "Weapons Master"}},
        {'C', 3, true, {}},
        {'F', 4, false, {"Dead"}},
    };
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const ScoreRow& row = sheet.rows[i];
        EXPECT_EQ(row.letter, expected[i].letter);
        EXPECT_EQ(row.rank, expected[i].rank) << row.letter;
        EXPECT_EQ(row.alive, expected[i].alive) << row.letter;
        EXPECT_EQ(row.marks, expected[i].marks) << row.letter;
    }
    // The third row happens to be slot 2 as well: row numbers follow the rank, while the empires
    // are indexed by slot.
    EXPECT_EQ(sheet.rows[2].planets, empires[2].TotalPlanets());
    EXPECT_EQ(sheet.rows[2].netWorth, empires[2].NetWorth());
}

TEST_F(WebScoresTest, ThePageIsATableAndADeadEmpireShowsNoFigures)
{
    // Lifts slot 2 above the 500 of slot 7, so C moves from third place to first, and gives a
    // score long enough to need two separators.
    empires[2].score = 1'234'567;
    const std::string page = ScoresPage(WebSite{"Galaxy", "", ""}, Sheet(), ExportTime{1'000'000'000, 60});
    EXPECT_NE(page.find("<th scope=\"col\" class=\"n\">Rank</th><th scope=\"col\">Empire</th>"), std::string::npos);
    EXPECT_EQ(page.find(">Points</th>"), std::string::npos) << "no tournament";
    EXPECT_NE(page.find("<tr><td data-label=\"Rank\" class=\"n rank\">1</td><td data-label=\"Empire\" "
                        "class=\"empire\"><span class=\"id\">C</span> <span class=\"name\">Zo\xC3\xAB&#39;s "
                        "&lt;b&gt;Realm&lt;/b&gt;</span></td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<td data-label=\"Score\" class=\"n\">1,234,567</td>"), std::string::npos);
    EXPECT_NE(page.find("<tr class=\"dead\"><td data-label=\"Rank\" class=\"n rank\">4</td>"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"mark\">Dead</span></td><td data-label=\"Planets\" class=\"n\">&ndash;</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<span class=\"mark\">Protected</span> <span class=\"mark\">Planet Master</span>"),
              std::string::npos);
    // The export time is already local: 1,000,000,000 seconds reads 01:46:40, and the 60 minutes
    // are only written behind it as the offset, not added.
    EXPECT_NE(page.find("Updated <time datetime=\"2001-09-09T01:46:40+01:00\">9-Sep-2001 01:46 UTC+01:00</time>"),
              std::string::npos)
        << page;
}

TEST_F(WebScoresTest, BeforeTheFirstDayThePageSaysWhenPlayStarts)
{
    const ScoreSheet before = MakeScoreSheet(galaxy, empires, galaxy.firstDayOfPlay - kSecondsPerDay);
    EXPECT_EQ(before.dayOfPlay, 0);
    EXPECT_NE(ScoresPage(WebSite{"Galaxy", "", ""}, before, ExportTime{}).find("<p class=\"day\">Play starts on "),
              std::string::npos);
    // The exact start of the first day already counts as day 1, so the notice about the start of
    // play must be gone.
    const ScoreSheet first = MakeScoreSheet(galaxy, empires, galaxy.firstDayOfPlay);
    EXPECT_NE(ScoresPage(WebSite{"Galaxy", "", ""}, first, ExportTime{}).find("<p class=\"day\">Day 1 of play</p>"),
              std::string::npos);
}

TEST_F(WebScoresTest, ATournamentAddsThePointsColumn)
{
    // A last day of play is what makes the game a tournament; without one the Points column is
    // left out, as the table test above checks.
    galaxy.lastDayOfPlay = galaxy.firstDayOfPlay + 30 * kSecondsPerDay;
    empires[7].masterPoints = 12;
    const ScoreSheet sheet = Sheet();
    EXPECT_TRUE(sheet.tournament);
    const std::string page = ScoresPage(WebSite{"Galaxy", "", ""}, sheet, ExportTime{});
    EXPECT_NE(page.find("<th scope=\"col\" class=\"n\">Points</th>"), std::string::npos);
    EXPECT_NE(page.find("<td data-label=\"Points\" class=\"n\">12</td>"), std::string::npos);
    EXPECT_NE(ScoresJson(WebSite{"Galaxy", "", ""}, sheet, ExportTime{}).find("\"points\": 12,"), std::string::npos);
}

TEST_F(WebScoresTest, TheDataIsTheTableWithTheExportTime)
{
    // Takes H and J off the list. The ranks count the rows that are left, so C becomes 1 and F
    // becomes 2 in the text below.
    for (Empire& empire : empires)
        if (empire.InUse() && empire.empireNumber != 2 && empire.empireNumber != 5)
            empire.SetName("");
    const std::string json =
        ScoresJson(WebSite{"A \"quoted\" \\ galaxy\x01", "", "telnet://bbs.example.org"}, Sheet(),
                   ExportTime{86'400 + 3'600, -300});
    // Compared whole, so the order of fields and the spacing count too. Names are escaped for JSON
    // and not for HTML, which leaves the tags as they are, and a dead empire's figures are null
    // where the page has dashes.
    const std::string expected =
        "{\n"
        "  \"galaxy\": \"A \\\"quoted\\\" \\\\ galaxy\\u0001\",\n"
        "  \"address\": \"telnet://bbs.example.org\",\n"
        "  \"exported\": \"1970-01-02T01:00:00-05:00\",\n"
        "  \"dayOfPlay\": 3,\n"
        "  \"tournament\": false,\n"
        "  \"empires\": [\n"
        "    {\"rank\": 1, \"id\": \"C\", \"empire\": \"Zo\xC3\xAB's <b>Realm</b>\", \"alive\": true, \"planets\": " +
        std::to_string(empires[2].TotalPlanets()) + ", \"score\": 300, \"netWorth\": " +
        std::to_string(empires[2].NetWorth()) +
        ", \"marks\": []},\n"
        "    {\"rank\": 2, \"id\": \"F\", \"empire\": \"Fallen\", \"alive\": false, \"planets\": null, \"score\": null, "
        "\"netWorth\": null, \"marks\": [\"Dead\"]}\n"
        "  ]\n"
        "}\n";
    EXPECT_EQ(json, expected);
}

// docs/scores-json.md describes the data field by field: every field the
// file can hold, a tournament's and the board's too, has its row there.
TEST_F(WebScoresTest, EveryFieldOfTheDataIsDescribedInTheDocs)
{
    // Makes the game a tournament, and the site below has a board name and an address, so that the
    // optional fields are written and get checked as well.
    galaxy.lastDayOfPlay = galaxy.firstDayOfPlay + 30 * kSecondsPerDay;
    const std::string json =
        ScoresJson(WebSite{"Galaxy", "Star Base", "telnet://bbs.example.org"}, Sheet(), ExportTime{});
    std::ifstream file(std::string(QEL_SAMPLE_DIR) + "/../docs/scores-json.md");
    std::stringstream docs;
    docs << file.rdbuf();
    // A file that could not be opened would read as empty text; stopping here tells that apart
    // from a field without a row.
    ASSERT_FALSE(docs.str().empty());
    // Matches a quoted word only when a colon and a space follow, which picks out keys and passes
    // over values. A key with a digit or an underscore would slip through unchecked.
    const std::regex key("\"([A-Za-z]+)\": ");
    int keys = 0;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), key); it != std::sregex_iterator(); ++it, ++keys)
        EXPECT_NE(docs.str().find("| `" + (*it)[1].str() + "` |"), std::string::npos) << (*it)[1];
    // Guards against a pattern that finds nothing, which would let the loop pass without a check.
    // Keys are counted at each occurrence, so those of the four empire rows count four times.
    EXPECT_GT(keys, 15);
}

} // namespace
} // namespace qel
