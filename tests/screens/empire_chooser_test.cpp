/*
 * Exercises choosing one empire by letter or search, and building a set of empires on one prompt
 * line. Each test types its keys ahead into a scripted caller, runs the chooser over a small
 * roster, then compares the result with the text or raw bytes the caller was sent. Slots count
 * from 0 and show as letters, so slot 2 is C and slot 24 is Y. Sent output piles up until it is
 * taken, so a test that runs the chooser twice takes it in between.
 */
#include <gtest/gtest.h>

#include "config/resource.h"
#include "screens/empire_chooser.h"
#include "screens/empire_search.h"
#include "terminal/user_stream.h"
#include "screens/screens_fixture.h"
#include "terminal/key_input.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

// What is sent around each key read: a block (0xDB) as cursor, then backspace, space, backspace to
// wipe it. Its count in the expected bytes is therefore the number of keys read, ignored ones
// included.
const std::string kKey = "\xDB\b \b";
const std::string kAsk = "Choose an empire:  (/ to search) ";

// Three of the names contain "star" in different ways, which gives the search tests both a clear
// winner and a tie. Slot 0 stays empty until a test needs an A.
class ChooserTest : public ::testing::Test {
protected:
    ChooserTest()
    {
        ResetResources();
        roster.Add(1, "Bravo");
        roster.Add(2, "Star Fleet");
        roster.Add(5, "S.T.A.R.");
        roster.Add(6, "Dark Star");
    }
    ~ChooserTest() override { ResetResources(); }

    test::ScriptedCaller caller{{.ansi = false}};
    test::Roster roster;
};

TEST_F(ChooserTest, ChooseEmpireTakesOnlyAllowedLetters)
{
    struct Case {
        const char* keys;
        int result;
        std::string shown;
    };
    // Allowed are C and F. In "bc" the B is on the roster but not allowed, so it costs one cursor
    // and the C after it is taken. Enter and Escape both return -1; only the word shown, None or
    // Abort, tells them apart.
    const Case cases[] = {
        {"\n", -1, kKey + "None\r\n"},
        {"bc", 2, kKey + kKey + "(C) Star Fleet\r\n"},
        {"1\r", -1, kKey + kKey + "None\r\n"},
        {"z\x1b", -1, kKey + kKey + "Abort\r\n"},
        {"F", 5, kKey + "(F) S.T.A.R.\r\n"},
    };
    for (const Case& c : cases) {
        caller.Type(c.keys);
        EXPECT_EQ(ChooseEmpire(roster.View(), EmpireSet::Of({2, 5})), c.result) << c.keys;
        EXPECT_EQ(caller.TakeSent(), kAsk + c.shown) << c.keys;
    }
}

// Slot A is a slot like any other, by its letter or found by a search;
// a key that is no letter (the 0 the sysop's keyboard sends before a
// scan code) is ignored.
TEST_F(ChooserTest, SlotAIsChosenByItsLetterOrBySearch)
{
    roster.Add(0, "Alpha");
    struct Case {
        std::string keys;
        int result;
    };
    const Case cases[] = {{"a", 0}, {"/alp\r", 0}};
    for (const Case& c : cases) {
        caller.Type(c.keys);
        EXPECT_EQ(ChooseEmpire(roster.View(), EmpireSet::Of({0})), c.result) << c.keys;
        // The search must have used up its Enter too, since a key left over would answer the next
        // case.
        EXPECT_EQ(caller.KeysLeft(), 0u);
        caller.TakeSent();
    }
}

// The up arrow on the sysop's keyboard comes as 0, then its scan code
// (72, "H", not allowed here): neither chooses anything.
TEST(LocalChooserTest, AKeyThatIsNoLetterChoosesNothing)
{
    ResetResources();
    test::ScriptedCaller caller{{.ansi = false, .remote = false}};
    test::Roster roster;
    roster.Add(0, "Alpha");
    // Slot 0 is the one allowed here, so a leading 0 byte taken as a slot number would return 0
    // instead of -1.
    caller.PressLocal(72 * 256);
    caller.PressLocal('\r');
    EXPECT_EQ(ChooseEmpire(roster.View(), EmpireSet::Of({0})), -1);
}

// The brackets and letter in the chooser colours, the name in white.
TEST(ChooserColorsTest, TheChosenEmpireIsNamedInWhite)
{
    ResetResources();
    test::ScriptedCaller caller;
    test::Roster roster;
    roster.Add(2, "Star Fleet");
    caller.Type("c");
    EXPECT_EQ(ChooseEmpire(roster.View(), EmpireSet::Of({2})), 2);
    EXPECT_TRUE(test::ColorMarks(caller.Sent()).ends_with("{4}({14}C{4}) {15}Star Fleet{7}\n"))
        << test::ColorMarks(caller.Sent());
}

// "star" fits both allowed names, yet S.T.A.R. wins outright over Star Fleet, so no list of
// matches appears.
TEST_F(ChooserTest, SearchPrefersTheHigherGrade)
{
    caller.Type("/star\r");
    EXPECT_EQ(ChooseEmpire(roster.View(), EmpireSet::Of({2, 5})), 5);
    EXPECT_EQ(caller.Screen(), "Choose an empire:  (/ to search) Search: star\n"
                               "Choose an empire: (F) S.T.A.R.\n");
}

TEST_F(ChooserTest, SearchListsEqualMatchesOrSaysNone)
{
    struct Case {
        EmpireSet allowed;
        const char* text;
        const char* said;
    };
    // -1 covers both a tie and no match, and the text sent tells which. Star Fleet and Dark Star
    // tie although the word stands first in one and last in the other. In the second case only
    // Bravo may be chosen, so the stars elsewhere on the roster don't count.
    const Case cases[] = {
        {EmpireSet::Of({2, 6}), "star", "Your string matches:\n (C) Star Fleet\n (G) Dark Star\n"},
        {EmpireSet::Of({1}), "star", "No match found.\n"},
        {EmpireSet::Of({2, 5, 6}), "moon", "No match found.\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchEmpire(c.text, roster.Empires(), c.allowed), -1) << c.text;
        EXPECT_EQ(caller.TakeSentText(), c.said) << c.text;
    }
    EXPECT_EQ(SearchEmpire("bra", roster.Empires(), EmpireSet::Of({1, 2})), 1);
    EXPECT_EQ(caller.TakeSent(), "");
}

TEST_F(ChooserTest, FailedSearchKeepsAsking)
{
    // Three rounds: "moon" finds nothing and says so, an empty search goes back to the prompt
    // without a message, and "b" chooses. The hint about "/" appears only with the first prompt.
    caller.Type("/moon\r/\rb");
    EXPECT_EQ(ChooseEmpire(roster.View(), EmpireSet::Of({1})), 1);
    EXPECT_EQ(caller.Screen(), "Choose an empire:  (/ to search) Search: moon\nNo match found.\n"
                               "Choose an empire: Search:\nChoose an empire: (B) Bravo\n");
}

TEST_F(ChooserTest, QuestionMarkListsTheCandidates)
{
    // A key typed ahead would cut the table short, so the letter comes
    // only once the chooser waits again.
    caller.Type("?");
    SetIdleRoutine([this] {
        if (caller.KeysLeft() == 0)
            caller.Type("b");
    });
    EXPECT_EQ(ChooseEmpire(roster.View(), EmpireSet::Of({1})), 1);
    // The routine captures this test object, so it has to be unset before the object goes away.
    SetIdleRoutine(nullptr);
    const std::string text = caller.Screen();
    EXPECT_TRUE(text.starts_with("Choose an empire:  (/ to search) List Empires\nList of Players/Scores:\n")) << text;
    // The allowed slot is marked with angle brackets; the others are listed with a plain letter.
    EXPECT_NE(text.find("\n<B> Bravo "), std::string::npos) << text;
    EXPECT_NE(text.find("\n C  Star Fleet "), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\nChoose an empire: (B) Bravo\n")) << text;
}

class ChooseEmpiresTest : public ChooserTest {
protected:
    // The selection goes in as the starting list and comes out changed only on confirmation. Keys
    // in extra end the choice and are returned themselves. The callback stands in for the empire
    // list, recording the set it was given.
    int Choose(const char* keys, EmpireSet allowed, EmpireSet& selection, std::string_view extra = "")
    {
        caller.Type(keys);
        return ChooseEmpires(roster.View(), allowed, selection, extra, [this](EmpireSet set) {
            listed = set;
            Caller() << "(list)\n";
        });
    }
    EmpireSet listed;
};

TEST_F(ChooseEmpiresTest, ZInvertsTheWorkingList)
{
    EmpireSet selection = EmpireSet::Of({1});
    EXPECT_EQ(Choose("z\r", EmpireSet::Of({0, 1, 2}), selection), kChooseConfirmed);
    EXPECT_EQ(selection, EmpireSet::Of({0, 2}));
    EXPECT_EQ(caller.Screen(), "Select empires >> AC\n");

    // From A to Y, both ends included; A also when typed.
    caller.TakeSent();
    // Z turns B into A and Y, then the typed A takes itself out again, leaving Y.
    selection = EmpireSet::Of({1});
    EXPECT_EQ(Choose("za\r", EmpireSet::Of({0, 1, 24}), selection), kChooseConfirmed);
    EXPECT_EQ(selection, EmpireSet::Of({24}));
    EXPECT_EQ(caller.Screen(), "Select empires >> Y\n");
}

TEST_F(ChooseEmpiresTest, LettersToggleAndBackspaceDropsTheLast)
{
    struct Case {
        const char* keys;
        EmpireSet initial;
        EmpireSet chosen;
        const char* screen;
    };
    // The line keeps the order of choosing, not of the alphabet: H, already chosen, stands before
    // the typed C, and backspace after "cb" drops B. Backspace on an empty list does nothing. In
    // "abca" both A's are ignored because A is neither allowed nor chosen.
    const Case cases[] = {
        {"abca\r", EmpireSet{}, EmpireSet::Of({1, 2}), "Select empires >> BC\n"},
        {"cb\b\r", EmpireSet{}, EmpireSet::Of({2}), "Select empires >> C\n"},
        {"\b\b\b\r", EmpireSet::Of({1}), EmpireSet{}, "Select empires >>\n"},
        // A chosen slot outside the allowed set stays until it is typed.
        {"c\r", EmpireSet::Of({7}), EmpireSet::Of({2, 7}), "Select empires >> HC\n"},
        {"h\r", EmpireSet::Of({7}), EmpireSet{}, "Select empires >>\n"},
        {"dy\r", EmpireSet{}, EmpireSet{}, "Select empires >>\n"},
        {"\r", EmpireSet::Of({0}), EmpireSet::Of({0}), "Select empires >> A\n"},
    };
    for (const Case& c : cases) {
        EmpireSet selection = c.initial;
        EXPECT_EQ(Choose(c.keys, EmpireSet::Of({1, 2}), selection), kChooseConfirmed) << c.keys;
        EXPECT_EQ(selection, c.chosen) << c.keys;
        EXPECT_EQ(caller.Screen(), c.screen) << c.keys;
        caller.TakeSent();
    }
}

TEST_F(ChooseEmpiresTest, EscapeAndExtraKeysLeaveTheSelectionAndClearTheLine)
{
    EmpireSet selection = EmpireSet::Of({1});
    EXPECT_EQ(Choose("c\x1b", EmpireSet::Of({1, 2}), selection), kChooseAborted);
    EXPECT_EQ(selection, EmpireSet::Of({1}));
    EXPECT_EQ(caller.Screen(), "");
    // Once for each of the two letters and the 18 characters of the prompt.
    std::string erased;
    for (int i = 0; i < 20; ++i)
        erased += "\b \b";
    EXPECT_EQ(caller.Sent(), "Select empires >> B" + kKey + "C" + kKey + erased);

    caller.TakeSent();
    // The C typed before the extra key is dropped as well, so the caller's set is still just B.
    EXPECT_EQ(Choose("c*", EmpireSet::Of({1, 2}), selection, "*"), '*');
    EXPECT_EQ(selection, EmpireSet::Of({1}));
    EXPECT_EQ(caller.Screen(), "");
}

TEST_F(ChooseEmpiresTest, ListAndSearchRewriteThePrompt)
{
    EmpireSet selection;
    // The first Enter ends the search text and the second confirms the selection. The list
    // callback gets the allowed set, B and C, though only B is chosen by then.
    EXPECT_EQ(Choose("b?/fleet\r\r", EmpireSet::Of({1, 2}), selection), kChooseConfirmed);
    EXPECT_EQ(listed, EmpireSet::Of({1, 2}));
    EXPECT_EQ(selection, EmpireSet::Of({1, 2}));
    EXPECT_EQ(caller.Screen(), "Select empires >> B\n(list)\nSelect empires >> B\nEmpire search: fleet\n"
                               "Select empires >> BC\n");
}

} // namespace
} // namespace qel
