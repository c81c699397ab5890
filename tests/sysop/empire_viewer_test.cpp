#include "sysop/empire_viewer.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "military/pirate_team.h"
#include "platform/screen_model.h"
#include "sysop/editor_fixture.h"
#include "sysop/other_node.h"
#include "sysop/sysop_menu.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/pick_list.h"

namespace qel {
namespace {

constexpr int kEnter = '\r';
constexpr int kEsc = 27;

class EmpireViewerTest : public test::EditorTest {
protected:
    // The sysop presses each key only once the picker waits for it; the
    // local screen is kept as it was at every wait.
    void PressWhenAsked(std::vector<int> keys)
    {
        // Replaces whatever an earlier call left, so one test can script several pickers in turn.
        pending_.assign(keys.begin(), keys.end());
        // Each wait of the picker runs this once and gets one key, so the snapshots in seen match
        // the keys one to one.
        SetIdleRoutine([this] {
            if (pending_.empty()) {
                ADD_FAILURE() << "the picker waits for more keys than the test has";
                // Escape lets the picker return, so a script that is too short fails the test
                // instead of hanging it.
                caller.PressLocal(kEsc);
                return;
            }
            // Copied before the key is pressed, so it shows the result of the keys before it.
            seen.push_back(*caller.Console().Screen());
            caller.PressLocal(pending_.front());
            pending_.pop_front();
        });
    }
    // The idle routine captures this and must not outlive the test object.
    void TearDown() override { SetIdleRoutine(nullptr); }

    std::vector<ScreenModel> seen;

private:
    std::deque<int> pending_;
};

TEST_F(EmpireViewerTest, PickerDrawsARowPerEmpireAndALetterMovesTheHighlight)
{
    ASSERT_GT(OpenGalaxy(), 0);
    Empires()[2].score = 1234567;
    PressWhenAsked({'c', kEnter});
    EXPECT_EQ(ChooseEmpireLocal(), 2);
    CloseGalaxy();
    CloseGalaxy();
    ASSERT_EQ(seen.size(), 2u);
    const ScreenModel& first = seen[0];
    const std::string rowC = first.RowText(2);
    EXPECT_EQ(first.RowText(1).substr(0, 35), "<A> Alpha                          ");
    EXPECT_EQ(rowC.substr(0, 35), "<C> Gamma                          ");
    EXPECT_EQ(rowC.substr(35 + 10, 11), "  1,234,567");
    EXPECT_EQ(first.At(1, 1).attribute, MakeAttribute(2, 0));   // "<"
    EXPECT_EQ(first.At(1, 2).attribute, MakeAttribute(15, 2));
    EXPECT_EQ(first.At(2, 3).attribute, MakeAttribute(2, 0));   // ">"
    EXPECT_EQ(first.At(1, 5).attribute, MakeAttribute(15, Terminal().statusBackground));
    EXPECT_EQ(first.At(2, 5).attribute, MakeAttribute(7, 0));
    EXPECT_EQ(first.At(2, 40).attribute, MakeAttribute(11, 0));
    EXPECT_EQ(first.CursorRow(), 1);
    EXPECT_EQ(first.CursorColumn(), 2);
    // The net worth ends in column 69: 3 + 32 + 10 + 11 + 13 columns.
    EXPECT_NE(rowC[68], ' ') << rowC;
    EXPECT_EQ(rowC[69], ' ') << rowC;
    EXPECT_EQ(first.At(2, 69).attribute, MakeAttribute(13, 0));
    // After "c" the highlight is on Gamma's row; both rows still name their
    // own empires, and the cursor is in column 2 of the new row.
    EXPECT_EQ(seen[1].RowText(1).substr(0, 9), "<A> Alpha");
    EXPECT_EQ(seen[1].RowText(2).substr(0, 9), "<C> Gamma");
    EXPECT_EQ(seen[1].CursorRow(), 2);
    EXPECT_EQ(seen[1].CursorColumn(), 2);
    EXPECT_EQ(seen[1].At(1, 5).attribute, MakeAttribute(7, 0));
    EXPECT_EQ(seen[1].At(2, 5).attribute, MakeAttribute(15, Terminal().statusBackground));
    EXPECT_EQ(seen[1].At(2, 50).attribute, MakeAttribute(14, Terminal().statusBackground));
    // Leaving clears the screen; the next picker opens on Gamma again.
    EXPECT_EQ(caller.Console().Screen()->RowText(2).find("Gamma"), std::string::npos);
    PressWhenAsked({kEnter});
    EXPECT_EQ(ChooseEmpireLocal(), 2);
    CloseGalaxy();
}

TEST_F(EmpireViewerTest, PickerKeysStayWithinTheRowsAndCancel)
{
    struct Case {
        std::vector<int> keys;
        int chosen;
    };
    const Case cases[] = {
        {{71 * 256, kEnter}, 0},                    // Home
        {{79 * 256, kDownKey, kEnter}, 2},          // End, then Down stays
        {{71 * 256, kPageDownKey, kEnter}, 2},      // PgDn stops at the last row
        {{kPageUpKey, kUpKey, kEnter}, 0},
        {{'z', 'B', kEnter}, 0},                    // letters of no listed empire
        {{kDownKey, kEsc}, -1},
        {{45 * 256}, -1},                           // Alt-X
        {{0}, -1},                                  // no keyboard any more
        {{71 * 256, kUpKey, kEnter}, 0},            // Up stays on the first row
        {{kDownKey, kEnter}, 2},
        {{kDownKey, 'z', kEnter}, 2},               // a key of no row moves nothing
    };
    for (const Case& c : cases) {
        PressWhenAsked({71 * 256, kEnter});
        (void)ChooseEmpireLocal();  // back to the first row
        CloseGalaxy();
        PressWhenAsked(c.keys);
        EXPECT_EQ(ChooseEmpireLocal(), c.chosen) << c.keys.size();
        CloseGalaxy();
    }
}

TEST_F(EmpireViewerTest, PickerPagesByFiveRowsAndEndGoesToTheLastRow)
{
    // Ten rows: A and C of the fixture, D to J (slots 3 to 9) and Y.
    ASSERT_GT(OpenGalaxy(), 0);
    for (int slot = 3; slot <= 9; ++slot)
        AddEmpire(slot, "Extra", 2);
    AddEmpire(24, "Last", 2);
    CloseGalaxy();
    struct Case {
        std::vector<int> keys;
        int chosen;
    };
    const Case cases[] = {
        {{79 * 256, kEnter}, 24},                   // End: the tenth row, Y
        {{kPageDownKey, kEnter}, 6},                // row 1 + 5 = row 6: A C D E F G
        {{79 * 256, kPageUpKey, kEnter}, 5},        // row 10 - 5 = row 5: F
        {{kPageDownKey, kPageDownKey, kEnter}, 24}, // row 11 is kept to row 10
        {{79 * 256, kUpKey, kEnter}, 9},
        {{'e', kEnter}, 4},                         // a letter, either case
        {{'J', kUpKey, kEnter}, 8},
        {{'y', kEnter}, 24},                        // Y, the last letter
        {{79 * 256, 'a', kEnter}, 0},               // A, the first, from below
        {{kDownKey, kEnter}, 2},                    // one row down: C
        {{kDownKey, kDownKey, kPageUpKey, kEnter}, 0},  // row 3 - 5 is kept to row 1
    };
    for (const Case& c : cases) {
        PressWhenAsked({71 * 256, kEnter});
        (void)ChooseEmpireLocal();  // back to the first row
        CloseGalaxy();
        PressWhenAsked(c.keys);
        EXPECT_EQ(ChooseEmpireLocal(), c.chosen) << c.keys.size() << " keys, first " << c.keys[0];
        CloseGalaxy();
    }
    // Leaving a row draws it again with its own empire.
    seen.clear();
    PressWhenAsked({71 * 256, kDownKey, kDownKey, kEnter});
    EXPECT_EQ(ChooseEmpireLocal(), 3);
    CloseGalaxy();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back().RowText(2).substr(0, 9), "<C> Gamma");
    EXPECT_EQ(seen.back().RowText(3).substr(0, 9), "<D> Extra");
}

TEST_F(EmpireViewerTest, NoEmpireInUseSaysSoAndChoosesNothing)
{
    ASSERT_GT(OpenGalaxy(), 0);
    // Reset(-1) marks a slot as unused, which leaves the picker with no rows.
    Empires()[0].Reset(-1);
    Empires()[2].Reset(-1);
    PressWhenAsked({'x'});
    caller.Console().TakeShown();
    EXPECT_EQ(EditEmpire(), 0);
    EXPECT_EQ(caller.Console().TakeShown(), "Sorry, there are no users here!\r\nPress a key...");
    // Only the test's own open remains, so EditEmpire has closed what it opened even with nothing
    // to choose.
    EXPECT_EQ(GalaxyOpenCount(), 1);
    CloseGalaxy();
}

} // namespace
} // namespace qel

namespace qel {
namespace {

// Runs EditEmpire from picker to end of dialogue. Home comes before Enter because the picker may
// still stand on a row chosen earlier.
class EditEmpireTest : public EmpireViewerTest {
protected:
    // Opens Alpha (the first row) in the viewer with the caller's keys.
    int EditAlpha(const std::string& keys)
    {
        // Pressed ahead: the key reader takes local keys too, so they must be
        // gone before the caller's dialogue starts.
        caller.PressLocal(71 * 256);
        caller.PressLocal(kEnter);
        caller.Type(keys);
        return EditEmpire();
    }
};

TEST_F(EditEmpireTest, EnterQuitsAndSavesAfterShowingTheEmpire)
{
    EXPECT_EQ(EditAlpha("\r"), 1);
    EXPECT_EQ(GalaxyOpenCount(), 0);
    const std::string text = caller.Screen();
    // rfind from position 0 can match only at the start, so nothing may be printed before the
    // status.
    EXPECT_EQ(text.rfind("\nStatus of empire:  Alpha\nControlled by player #0(Bob) Username is BOB\n", 0),
              0u)
        << text;
    const std::string tail = "Change [P]layer, [E]mpire Name, [D]elete Empire, or [Q]uit?  Quit & Save\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(EditEmpireTest, RenamingWritesOneNewsLineAndIsSavedOnQuit)
{
    // E asks for a name, Enter ends it and y confirms. The x is one more key taken before Q quits
    // and saves.
    EXPECT_EQ(EditAlpha("EAlpha Prime\ry" "x" "Q"), 1);
    EXPECT_NE(caller.Screen().find("\nNew empire name:  Alpha Prime\n"
                                  "Change empire name to Alpha Prime?  [y/N]  Yes\n"),
              std::string::npos)
        << caller.Screen();
    EXPECT_NE(caller.Screen().find("\nStatus of empire:  Alpha Prime\n"), std::string::npos);
    const std::string news = News();
    EXPECT_NE(news.find("Alpha"), std::string::npos);
    EXPECT_NE(news.find(" changed name to "), std::string::npos) << news;
    EXPECT_NE(news.find("Alpha Prime"), std::string::npos);
    Reload();
    EXPECT_EQ(Slot(0).Name(), "Alpha Prime");
}

TEST_F(EditEmpireTest, ANewNameOrUsernameIsReadToThirtyCharacters)
{
    // 31 typed, the 31st ("5") not taken.
    EXPECT_EQ(EditAlpha("EABCDEFGHIJKLMNOPQRSTUVWXYZ12345\ry" "x" "Q"), 1);
    Reload();
    EXPECT_EQ(Slot(0).Name(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    EXPECT_EQ(EditAlpha("PABCDEFGHIJKLMNOPQRSTUVWXYZ12345\r" "x" "Q"), 1);
    EXPECT_NE(caller.Screen().find("New username:  ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\n"), std::string::npos)
        << caller.Screen();
}

TEST_F(EditEmpireTest, ARulerPlayingOnAnotherNodeIsRefusedAtTheKeyAndOnlyTheirs)
{
    test::OtherNode node;
    ASSERT_TRUE(node.Join("Bob Caller", "Alpha"));
    // Alpha's ruler plays: "E" is refused at once, no name is asked.
    EXPECT_EQ(EditAlpha("EQ"), 1);
    EXPECT_NE(caller.SentText().find("Not while its"), std::string::npos)
        << caller.Screen();
    EXPECT_EQ(caller.Screen().find("New empire name:"), std::string::npos);
    // Gamma's ruler plays: Alpha is still renamed.
    ASSERT_TRUE(node.Join("Carol Caller", "Gamma"));
    EXPECT_EQ(EditAlpha("EAlpha Prime\ry" "x" "Q"), 1);
    Reload();
    EXPECT_EQ(Slot(0).Name(), "Alpha Prime");
}

TEST_F(EditEmpireTest, DecliningTheRenameChangesNothingAndWritesNoNews)
{
    const bool hadNews = game.Exists("NEWS/NEWS0.MSG");
    const std::string before = hadNews ? News() : "";
    // The first Enter ends the name Omega, the second takes the default No.
    EXPECT_EQ(EditAlpha("EOmega\r\r" "x" "Q"), 1);
    EXPECT_EQ(hadNews ? News() : "", before);
    Reload();
    EXPECT_EQ(Slot(0).Name(), "Alpha");
}

TEST_F(EditEmpireTest, ChangingThePlayer)
{
    struct Case {
        const char* keys;
        const char* shown;
        int owner;
        int before = 0;  // Alpha's ruler when the sysop starts
    };
    const Case cases[] = {
        {"Pdave\ry", "Change player to #2 (DAVE)?  ", 2},
        {"Pbob\ry", "Change player to #0 (BOB)?  ", 0, 1},  // player 0 is a player
        {"Pdave\r\r", "Change player to #2 (DAVE)?  ", 0},
        {"P\ry", "Change player to #-1 ()?  ", -1},
        {"Pnobody\r", "New username:  nobody\nPlayer record not found.  If you wish to change",
         0},
    };
    for (const Case& c : cases) {
        Reload();
        ASSERT_GT(OpenGalaxy(), 0);
        Empires()[0].SetPlayer(c.before);
        CloseGalaxy();
        caller.TakeSent();
        EXPECT_EQ(EditAlpha(std::string(c.keys) + "x" + "Q"), 1);
        EXPECT_NE(caller.Screen().find(c.shown), std::string::npos) << c.keys << caller.Screen();
        Reload();
        EXPECT_EQ(Slot(0).playerNumber, c.owner) << c.keys;
        // Put Alpha back in Bob's hands for the next case.
        ASSERT_GT(OpenGalaxy(), 0);
        Empires()[0].SetPlayer(0);
        CloseGalaxy();
    }
}

TEST_F(EditEmpireTest, DecliningDeletionSaysAbortedAndShowsTheEmpireAgain)
{
    EXPECT_EQ(EditAlpha("D\r" "x" "Q"), 1);
    const std::string sent = caller.Sent();
    EXPECT_NE(sent.find("\x1b[1;33mAborted\r\n"), std::string::npos) << sent;
    const std::string text = caller.Screen();
    const std::size_t aborted = text.find("Delete Player\nDelete this player?  ");
    ASSERT_NE(aborted, std::string::npos) << text;
    // The status was already shown before D was pressed, so the search starts at the deletion text
    // to find the second showing.
    EXPECT_NE(text.find("\nStatus of empire:  Alpha\n", aborted), std::string::npos);
    Reload();
    EXPECT_EQ(Slot(0).Name(), "Alpha");
}

TEST_F(EditEmpireTest, DeletionEmptiesTheSlotAndTellsTheNews)
{
    // No Q is needed here, because deleting the empire ends the dialogue.
    EXPECT_EQ(EditAlpha("Dy" "x"), 1);
    EXPECT_NE(caller.Screen().find("Deleting player...\n"), std::string::npos);
    EXPECT_NE(News().find(" was deleted by the sysop."), std::string::npos) << News();
    Reload();
    EXPECT_TRUE(Slot(0).Name().empty());
    EXPECT_EQ(Slot(0).empireNumber, -1);
    // The slots do not move up: Gamma keeps slot 2 after slot 0 is emptied.
    EXPECT_EQ(Slot(2).Name(), "Gamma");
}

// A later empire in Alpha's slot must not inherit the pirates' grudges.
TEST_F(EditEmpireTest, DeletionClearsThePiratesGrudgesAgainstTheSlot)
{
    ASSERT_GT(OpenGalaxy(), 0);
    for (PirateTeam& team : PirateTeams()) {
        team.grudge[0] = 3;
        // Slot 2 serves as the control: its grudge of 4 must survive while the 3 against slot 0
        // goes back to 0.
        team.grudge[2] = 4;
    }
    CloseGalaxy();
    EXPECT_EQ(EditAlpha("Dy" "x"), 1);
    Reload();
    // Pirate counts teams from 1, unlike the empire slots, which start at 0.
    for (int k = 1; k <= kPirateTeams; ++k) {
        EXPECT_EQ(Pirate(k).grudge[0], 0) << k;
        EXPECT_EQ(Pirate(k).grudge[2], 4) << k;
    }
}

// In a game shared by several nodes Alpha can go while the sysop looks at
// it: another node's maintenance removes it and a newcomer, Nova, takes
// the slot. Neither a change chosen then nor a deletion confirmed then
// touches Nova's empire.
TEST_F(EditEmpireTest, AnEmpireReplacedWhileTheSysopDecidesIsNotChanged)
{
    struct Case {
        const char* keys;
        const char* replacedAt;  // the question on the screen when Nova comes
    };
    const Case cases[] = {
        {"D", "or [Q]uit?"},
        {"E", "or [Q]uit?"},
        {"P", "or [Q]uit?"},
        {"Dyx", "Delete this player?"},
        {"EAlpha Prime\ry", "Change empire name to"},
        {"Pdave\ry", "Change player to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " at " + c.replacedAt);
        // Alpha back in slot A, saved, for each case.
        Reload();
        ASSERT_GT(OpenGalaxy(), 0);
        AddEmpire(0, "Alpha", 0);
        CloseGalaxy();
        caller.TakeSent();
        bool replaced = false;
        SetKeyWaitHooks([] {}, [&] {
            if (replaced || caller.Screen().find(c.replacedAt) == std::string::npos)
                return;
            replaced = true;
            AddEmpire(0, "Nova", 1);
        });
        const int result = EditAlpha(c.keys);
        SetKeyWaitHooks(nullptr, nullptr);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_EQ(result, 0);
        EXPECT_NE(caller.Screen().find("Empire doesn't exist.\n"), std::string::npos) << caller.Screen();
        EXPECT_EQ(GalaxyOpenCount(), 0);
        Reload();
        EXPECT_EQ(Slot(0).Name(), "Nova");
        EXPECT_EQ(Slot(0).playerNumber, 1);
        EXPECT_EQ(News().find("Nova"), std::string::npos);
    }
}

void LeaveTheGame(Empire& empire)
{
    for (PlanetEntry& planets : empire.planets)
        planets.count = 0;
    empire.population = -1;
}

// What else may change on another node while the sysop answers the last
// question of a change: the change is refused where it applies, in one
// line, and Alpha stays as it was.
TEST_F(EditEmpireTest, AChangeIsRefusedWhereItAppliesWhenTheGameMovedMeanwhile)
{
    struct Case {
        test::Meanwhile race;
        int result;
    };
    const Case cases[] = {
        {{"Alpha left the game before a rename", "EAlpha Prime\ry", "Change empire name to",
          [](test::OtherNode&) { LeaveTheGame(Empires()[0]); }, "?  [y/N]  Yes\nEmpire doesn't exist.\n"},
         0},
        {{"Alpha left the game before the deletion", "Dyx", "Delete this player?",
          [](test::OtherNode&) { LeaveTheGame(Empires()[0]); }, "\nEmpire doesn't exist.\n"},
         0},
        {{"Alpha's ruler came to play before a rename", "EAlpha Prime\ryxQ", "Change empire name to",
          [](test::OtherNode& node) { ASSERT_TRUE(node.Join("Bob Caller", "Alpha")); },
          "?  [y/N]  Yes\nNot while its ruler is playing: Alpha (node 2).\n"},
         1},
        {{"Alpha's ruler came to play before the deletion", "DyxQ", "Delete this player?",
          [](test::OtherNode& node) { ASSERT_TRUE(node.Join("Bob Caller", "Alpha")); },
          "Not while its ruler is playing: Alpha (node 2).\n"},
         1},
        {{"the new ruler's username changed", "Pdave\ryxQ", "Change player to",
          [](test::OtherNode&) { Player(2).SetUserName("ZED"); }, "?  [y/N]  Yes\nPlayer record not found.  If you wish"},
         1},
        {{"player 0's username changed", "Pbob\ryxQ", "Change player to",
          [](test::OtherNode&) { Player(0).SetUserName("ZED"); }, "?  [y/N]  Yes\nPlayer record not found.  If you wish"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race.name);
        Reload();
        ASSERT_GT(OpenGalaxy(), 0);
        AddEmpire(0, "Alpha", 0);
        CloseGalaxy();
        AddPlayer(2, "DAVE", "Dave");
        const std::string newsBefore = game.Exists("NEWS/NEWS0.MSG") ? News() : "";
        caller.TakeSent();
        test::OtherNode node;
        ChangeAt(c.race, node);
        const int result = EditAlpha(c.race.keys);
        StopChanges();
        ASSERT_TRUE(Changed());
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_EQ(result, c.result);
        EXPECT_NE(caller.Screen().find(c.race.said), std::string::npos) << caller.Screen();
        EXPECT_EQ(caller.Screen().find("Deleting player..."), std::string::npos);
        EXPECT_EQ(GalaxyOpenCount(), 0);
        EXPECT_EQ(game.Exists("NEWS/NEWS0.MSG") ? News() : "", newsBefore);
        Reload();
        EXPECT_EQ(Slot(0).Name(), "Alpha");
        EXPECT_EQ(Slot(0).playerNumber, 0);
    }
}

// An empire that had left the game when the sysop was shown it is still
// renamed or deleted as before.
TEST_F(EditEmpireTest, AnEmpireThatHadLeftWhenShownIsStillDeleted)
{
    ASSERT_GT(OpenGalaxy(), 0);
    LeaveTheGame(Empires()[0]);
    CloseGalaxy();
    EXPECT_EQ(EditAlpha("Dy" "x"), 1);
    EXPECT_NE(caller.Screen().find("Deleting player...\n"), std::string::npos) << caller.Screen();
    Reload();
    EXPECT_TRUE(Slot(0).Name().empty());
}

TEST_F(EditEmpireTest, TheViewerRunsUntilNoEmpireIsChosen)
{
    Terminal().pageLength = 21;
    for (int key : {71 * 256, kEnter})
        caller.PressLocal(key);
    caller.Type("Q");
    // The second picker gets its Escape once the first empire is done.
    bool secondPicker = false;
    SetIdleRoutine([&] {
        if (caller.KeysLeft() == 0 && !secondPicker) {
            secondPicker = true;
            caller.PressLocal(kEsc);
        }
    });
    EmpireViewer();
    EXPECT_TRUE(secondPicker);
    EXPECT_EQ(Terminal().pageLength, 0);
    EXPECT_EQ(GalaxyOpenCount(), 0);
    EXPECT_NE(caller.Screen().find("Quit & Save\n"), std::string::npos);
}

} // namespace
} // namespace qel
