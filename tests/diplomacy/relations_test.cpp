// The relations listing and the diplomacy menu.
#include "diplomacy/diplomacy_fixture.h"
#include "diplomacy/treaty_queries.h"
#include "screens/screens_fixture.h"

namespace qel {
namespace {

using test::At;
using test::DiplomacyTest;
using test::Word;

// The byte 0xC4 is the horizontal line of code page 437. The rule is 70 of them, compared as raw
// bytes.
const std::string kRule(70, '\xC4');

// Lays out one expected row: a three-character letter cell, three blanks, then the name in a field
// 32 wide, so the standing starts at column 38.
std::string Row(const char* letter, const char* name, const char* standing)
{
    std::string row = std::string(letter) + "   " + name;
    // Pads with blanks up to column 38: "Bravo" gets 27 of them. A name longer than 32 characters
    // would be cut here.
    row.resize(4 + 2 + 32, ' ');
    return row + standing + "\n";
}

// The whole screen is compared, so it also shows that Alpha gets no row for itself and that the
// unused slot 5 leaves no gap. Slot 6 still has the letter G.
TEST_F(DiplomacyTest, RelationsShowTheTreatyInForceOrWhatWaits)
{
    Add(3, "Delta");
    Add(4, "Echo");
    Add(6, "Golf");
    // The leading 4 comes back as "[4]" after the pact's name. A treaty in force is stored in both
    // directions, hence the copy into Word(1, 0).
    Word(0, 1) = Treaty{4, TreatyKind::TotalDefense, 0, 40, 40}.Word();
    Word(1, 0) = Word(0, 1);
    // The percentages 15 and 45 are listed the other way round, as "(45%/15%)".
    Word(0, 2) = Treaty{0, TreatyKind::Custom, 0, 15, 45}.Word();
    // This word runs from Delta to Alpha, yet it shows in Alpha's listing. Its leading 2 is not
    // displayed while the treaty is only proposed.
    Word(3, 0) = Treaty{2, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word();
    Word(4, 0) = Treaty{0, TreatyKind::Neutrality, TreatyAction::Broken, 0, 0}.Word();
    // Bravo, Delta and Echo are outside the set {2, 6}, so their letters carry no brackets.
    EXPECT_EQ(Run("", [] { ViewRelations(At(0), EmpireSet::Of({2, 6}), Caller()); }),
              "\nRelations with other empires\n" + kRule + "\n"
                  + Row(" B ", "Bravo", "Total Defense Pact [4]") + Row("[C]", "Charlie", "Custom Treaty (45%/15%)")
                  + Row(" D ", "Delta", "Free Trade Agreement Proposed")
                  + Row(" E ", "Echo", "Neutrality/Peace Treaty Treaty Broken") + Row("[G]", "Golf", "No Relations")
                  + kRule + "\n\n");
}

TEST_F(DiplomacyTest, TheRejecterSeesTheRejectedTreatyUntilTheProposerHasLearnedOfIt)
{
    (void)Run("C\r3\r", [] { ProposeTreaty(At(0), TreatyKind::TotalDefense, Caller()); });
    (void)Run("N", [] { ProcessDiplomacy(At(2), Caller()); });
    // Run twice with no keys, so only Alpha's ProcessDiplomacy between the two listings can
    // account for the difference.
    const auto charlieView = [] { ViewRelations(At(2), EmpireSet{}, Caller()); };
    EXPECT_NE(Run("", charlieView).find(Row(" A ", "Alpha", "Total Defense Pact Rejected")), std::string::npos);
    (void)Run("", [] { ProcessDiplomacy(At(0), Caller()); });
    EXPECT_NE(Run("", charlieView).find(Row(" A ", "Alpha", "No Relations")), std::string::npos);
}

TEST_F(DiplomacyTest, RelationsAreColouredByWhatTheyShow)
{
    Word(0, 1) = Treaty{4, TreatyKind::Neutrality, 0, 0, 0}.Word();
    Word(1, 0) = Word(0, 1);
    Word(2, 0) = Treaty{0, TreatyKind::FreeTrade, TreatyAction::Proposed, 0, 0}.Word();
    test::ColorTrace trace;
    ViewRelations(At(0), EmpireSet::Of({2}), trace);
    // Starts at the first green rule, which leaves the title out of the row searches. Without such
    // a rule, substr would throw and fail the test.
    const std::string rows = trace.Text().substr(trace.Text().find("{2}\xC4"));
    // Bravo is not in the set, so its letter has no colour codes. The number has a colour of its
    // own, 11, inside brackets of colour 9.
    EXPECT_NE(rows.find("\n B    {15}Bravo" + std::string(27, ' ')
                        + "{11}Neutrality/Peace Treaty {9}[{11}4{9}]{7}\r\n"),
              std::string::npos);
    EXPECT_NE(rows.find("{2}[{14}C{2}]{7}   {15}Charlie" + std::string(25, ' ')
                        + "{10}Free Trade Agreement Proposed{7}\r\n"),
              std::string::npos);
    EXPECT_EQ(trace.Text().find("{14}\r\nRelations with other empires"), 0u);
}

TEST_F(DiplomacyTest, AWaitingKeyCutsTheListingShort)
{
    // Typed before the listing starts, so the key is already waiting at the first row and the two
    // rules meet with nothing between them.
    caller.Type("x");
    ViewRelations(At(0), EmpireSet{}, Caller());
    EXPECT_EQ(caller.Screen(), "\nRelations with other empires\n" + kRule + "\n" + kRule + "\n\n");
}

TEST_F(DiplomacyTest, TheMenuFirstDealsWithWhatWaitsThenRepeatsUntilQuit)
{
    Word(0, 1) = Treaty{0, TreatyKind::FreeTrade, TreatyAction::Accepted, 0, 0}.Word();
    // 8 opens the relations listing and returns to the menu, where Q leaves.
    caller.Type("8Q");
    DiplomacyMenu(At(0), Caller());
    const std::string shown = caller.Screen();
    EXPECT_EQ(shown.find("Bravo accepts the Free Trade Agreement.\n"), 0u);
    EXPECT_NE(shown.find("Relations with other empires"), std::string::npos);
    EXPECT_NE(shown.find("What would you like to do?  "), std::string::npos);
    EXPECT_EQ(shown.find("Which one?"), std::string::npos);
    for (const char* item : {"Neutrality/Peace Treaty", "Break Treaty", "View Relations", "Propose Other Treaty"})
        EXPECT_NE(shown.find(item), std::string::npos) << item;
}

// "Break Treaty" leads to the choice of partners and back to the menu.
TEST_F(DiplomacyTest, BreakTreatyChoosesPartnersAndReturnsToTheMenu)
{
    // 7 opens the chooser, Enter leaves it with no empire picked, and Q quits the menu.
    caller.Type("7\rQ");
    DiplomacyMenu(At(0), Caller());
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string shown = caller.Screen();
    const std::size_t chooser = shown.find("Select empires");
    ASSERT_NE(chooser, std::string::npos) << shown;
    // Searched from the chooser onwards, so the prompt shown before it cannot satisfy the check.
    EXPECT_NE(shown.find("What would you like to do?", chooser), std::string::npos) << shown;
}

// The menu's colours: title and hot-key letters yellow (14), frame and
// brackets green (2), item texts light green (10).
TEST_F(DiplomacyTest, TheMenuIsDrawnInItsOwnColours)
{
    SetCallerAnsi(true);
    caller.Type("Q");
    DiplomacyMenu(At(0), Caller());
    const std::string sent = caller.Sent();
    EXPECT_EQ(sent.find("\r\n\x1b[32m\xC4"), 0u) << sent;
    EXPECT_NE(sent.find("\xC4[\x1b[1;33mDiplomacy\x1b[0;32m]\xC4"), std::string::npos) << sent;
    // Bold stays on until a reset, so going back to dark green sends 0;32, while going from green
    // to light green adds only the 1.
    EXPECT_NE(sent.find("\r\n\x1b[0;32m<\x1b[1;33m2\x1b[0;32m>\x1b[1m Free Trade Agreement\r\n"), std::string::npos)
        << sent;
}

// Diplomacy is on unless the sysop turns it off.
TEST_F(DiplomacyTest, DiplomacyIsOnByDefault)
{
    EXPECT_TRUE(DiplomacyEnabled());
    LoadResourceText("Diplomacy 0\n");
    EXPECT_FALSE(DiplomacyEnabled());
}

TEST_F(DiplomacyTest, ItemsSwitchedOffAreNeitherShownNorChosen)
{
    LoadResourceText("Treaty.Break 0\nTreaty.Custom 0\nTreaty.TotalDefense 0\n");
    Word(0, 1) = Treaty{0, TreatyKind::FreeTrade, 0, 0, 0}.Word();
    Word(1, 0) = Word(0, 1);
    // 7 and 9 are read without opening the chooser, and 8 still opens the listing: the remaining
    // items keep their digits.
    caller.Type("798Q");
    DiplomacyMenu(At(0), Caller());
    EXPECT_EQ(caller.KeysLeft(), 0u);
    const std::string shown = caller.Screen();
    EXPECT_EQ(shown.find("Select empires"), std::string::npos);
    EXPECT_NE(shown.find("Relations with other empires"), std::string::npos);
    for (const char* item : {"Break Treaty", "Propose Other Treaty", "Total Defense Pact"})
        EXPECT_EQ(shown.find(item), std::string::npos) << item;
    EXPECT_NE(shown.find("Cruiser Protection Plan"), std::string::npos);
    // The treaty in force must survive the 7. The extra parentheses keep the preprocessor from
    // splitting the braced list at its commas.
    EXPECT_EQ(Word(0, 1), (Treaty{0, TreatyKind::FreeTrade, 0, 0, 0}.Word()));
}

} // namespace
} // namespace qel
