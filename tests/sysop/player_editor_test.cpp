/*
 * Runs the player editor through scripted sessions and then reads the player records back. Two key
 * sources work together: PressLocal queues the keys that move in the pick list, Type the ones that
 * answer the menu and the questions, and both are filled before the editor starts. Bob, Carol and
 * Dave are records 0, 1 and 2; Bob and Carol run empires, Dave doesn't. The last test changes the
 * game while a question is open, to show that the editor works on the record as it then is.
 */
#include "sysop/player_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sysop/editor_fixture.h"
#include "platform/screen_model.h"
#include "sysop/other_node.h"
#include "terminal/key_input.h"
#include "terminal/pick_list.h"

namespace qel {
namespace {

constexpr int kEnter = '\r';
constexpr int kEsc = 27;

using PlayerEditorTest = test::EditorTest;

// Reads the stored username through a Player of its own. The name is copied into a string because
// that Player ends with the function.
std::string UserOf(int number)
{
    Player player(number);
    player.SetNumber(-1);
    return std::string(player.UserName());
}

std::string RulerOf(int number)
{
    Player player(number);
    player.SetNumber(-1);
    return std::string(player.RulerName());
}

TEST_F(PlayerEditorTest, EnterLeavesTheEditor)
{
    caller.Type("\r");
    PlayerEditor();
    EXPECT_EQ(caller.Screen(),
              "Player Editor\n\n[L]ist players, [E]dit a player, [D]elete a player, or [Q]uit? Q\n");
}

TEST_F(PlayerEditorTest, EditingRenamesTheUserAndTheRuler)
{
    // The list opens on the first name, so two steps down from Bob reach Dave, player 2.
    for (int key : {kDownKey, kDownKey, kEnter})
        caller.PressLocal(key);
    // After E, each y accepts a question and the text up to Enter is the new name; the second pair
    // is for the ruler.
    caller.Type("E" "yZED\r" "yZed the Bold\r" "Q");
    PlayerEditor();
    EXPECT_NE(caller.Screen().find("Player #2\nUser:  DAVE\nName:  Dave\nChange the username?  "),
              std::string::npos)
        << caller.Screen();
    EXPECT_EQ(UserOf(2), "ZED");
    EXPECT_EQ(RulerOf(2), "Zed the Bold");
    EXPECT_EQ(UserOf(0), "BOB");
}

TEST_F(PlayerEditorTest, ATakenUserNameIsRefusedButTheRulerQuestionStillComes)
{
    for (int key : {kEnter})
        caller.PressLocal(key);
    // Typed in small letters, "carol" still clashes with CAROL: the comparison ignores case. The
    // second y is followed by a bare Enter, which leaves the ruler's name alone.
    caller.Type("E" "ycarol\r" "y\r" "Q");
    PlayerEditor();
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("To?  carol\nThere is already another player with that username.\n"
                          "Change the player name?  "),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("To?\n(not changed)\n"), std::string::npos) << screen;
    EXPECT_EQ(UserOf(0), "BOB");
    EXPECT_EQ(RulerOf(0), "Bob");
}

TEST_F(PlayerEditorTest, DeletingRefusesAPlayerWithAnEmpireAndFreesOneWithout)
{
    // The keys serve three pick lists in turn, one for each D typed below. Every list starts at
    // the top again, so Carol takes one step and Dave two; the third list is left with Escape.
    caller.PressLocal(kDownKey);
    caller.PressLocal(kEnter);  // Carol runs Gamma
    caller.PressLocal(kDownKey);
    caller.PressLocal(kDownKey);
    caller.PressLocal(kEnter);  // Dave runs nothing
    caller.PressLocal(kEsc);
    caller.Type("DDDQ");
    PlayerEditor();
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("This player is currently controlling empire C.  Please delete the empire first\n"
                          "if you wish to delete this player.\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Player not found!\n"), std::string::npos);
    EXPECT_EQ(RulerOf(1), "Carol");
    // A freed record reads back with an empty ruler name.
    EXPECT_EQ(RulerOf(2), "");
    EXPECT_EQ(GalaxyOpenCount(), 0);
}

TEST_F(PlayerEditorTest, APlayerRunningSlotAIsRefusedToo)
{
    // The first slot must count as an empire just as Carol's slot C does.
    caller.PressLocal(kEnter);  // Bob runs Alpha, in slot A
    caller.Type("DQ");
    PlayerEditor();
    EXPECT_NE(caller.Screen().find("This player is currently controlling empire A."), std::string::npos)
        << caller.Screen();
    EXPECT_EQ(RulerOf(0), "Bob");
}

TEST_F(PlayerEditorTest, AnAnswerIsReadToEightyCharacters)
{
    caller.PressLocal(kEnter);
    // One character more than is taken: the last z must be neither echoed nor left to answer the
    // next question. The count covers the whole session, so no prompt may contain a small z.
    caller.Type("E" "y" + std::string(81, 'z') + "\r" "n" "Q");
    PlayerEditor();
    const std::string text = caller.SentText();
    EXPECT_EQ(std::count(text.begin(), text.end(), 'z'), 80) << text;
}

// The title yellow; on the local screen the picker's title yellow on blue
// across its row, the names below it grey on blue (attribute 23), the one
// picked white on grey (127).
TEST_F(PlayerEditorTest, ThePickerIsDrawnInItsColours)
{
    std::vector<ScreenModel> seen;
    // The list is gone from the screen by the time the editor returns, so it is copied while it
    // waits for a key. The Escape comes after the copy and lets the session go on to the Q.
    SetIdleRoutine([&] {
        seen.push_back(*caller.Console().Screen());
        caller.PressLocal(kEsc);
    });
    caller.Type("EQ");
    PlayerEditor();
    // The routine refers to `seen` and must not outlive it.
    SetIdleRoutine(nullptr);
    ASSERT_FALSE(seen.empty());
    const ScreenModel& picker = seen.front();
    EXPECT_EQ(picker.RowText(1).substr(0, 14), " Edit Player  ");
    EXPECT_EQ(picker.At(1, 2).attribute, MakeAttribute(14, 1));
    // The last column shows that the title's colours fill the row and don't stop after the text.
    EXPECT_EQ(picker.At(1, 80).attribute, MakeAttribute(14, 1));
    int bob = 0;
    int carol = 0;
    for (int row = 2; row <= picker.Rows(); ++row) {
        // Keeps the first row that holds the name, so a later mention further down doesn't count.
        bob = picker.RowText(row).find("BOB") != std::string::npos && bob == 0 ? row : bob;
        carol = picker.RowText(row).find("CAROL") != std::string::npos && carol == 0 ? row : carol;
    }
    ASSERT_NE(bob, 0);
    ASSERT_NE(carol, 0);
    EXPECT_EQ(bob, 2);  // the first name right below the title
    // find counts from 0, screen columns from 1.
    const int bobAt = static_cast<int>(picker.RowText(bob).find("BOB")) + 1;
    const int carolAt = static_cast<int>(picker.RowText(carol).find("CAROL")) + 1;
    // An attribute is background * 16 + foreground: 7 * 16 + 15 = 127 for the picked name, 1 * 16
    // + 7 = 23 for the others.
    EXPECT_EQ(picker.At(bob, bobAt).attribute, 127);
    EXPECT_EQ(picker.At(carol, carolAt).attribute, 23);
    EXPECT_NE(caller.Screen().find("Player Editor"), std::string::npos);
}

TEST_F(PlayerEditorTest, TheTitleIsYellow)
{
    caller.Type("Q");
    PlayerEditor();
    // Bold with colour 33 is bright yellow, and it has to be the very first thing sent.
    EXPECT_EQ(caller.Sent().rfind("\x1b[1;33mPlayer Editor", 0), 0u) << caller.Sent();
}

// Another node may write Dave's record, or a caller join the game, while
// the sysop answers: the record is read where the change applies, and no
// change is made while anyone plays.
TEST_F(PlayerEditorTest, AnEditAppliesToTheRecordAsItIsWhenAnswered)
{
    // `race` carries the keys, the change made during the session and the text expected on the
    // screen; `user` and `ruler` are what record 2 must hold at the end.
    struct Case {
        test::Meanwhile race;
        const char* user;
        const char* ruler;
    };
    // In the first case both changes survive: the sysop's username and the ruler name written by
    // the node, which a record saved from an older copy would undo. In the second the username is
    // no longer the DAVE that was picked, so the record counts as not found. In the rest a caller
    // is playing, and nothing changes. That caller has no empire yet, so the message gives the
    // user's name.
    const Case cases[] = {
        {{"Dave's player name written by his node", "E" "yZED\r" "n" "Q", "Change the username?",
          [](test::OtherNode&) { Player(2).SetRulerName("Dave the Great"); }, "To?  ZED\nChange the player name?"},
         "ZED", "Dave the Great"},
        {{"Dave's username changed meanwhile", "E" "yZED\r" "n" "Q", "Change the username?",
          [](test::OtherNode&) { Player(2).SetUserName("DAVID"); }, "To?  ZED\nPlayer not found!\n"},
         "DAVID", "Dave"},
        {{"a caller joined before the username", "E" "yZED\r" "yZed the Bold\r" "Q", "Change the username?",
          [](test::OtherNode& node) { ASSERT_TRUE(node.Join("Erin Caller", "")); },
          "To?  ZED\nNot while callers are playing: Erin Caller (node 2).\n"},
         "DAVE", "Dave"},
        {{"a caller joined before the player name", "E" "n" "yZed the Bold\r" "Q", "Change the player name?",
          [](test::OtherNode& node) { ASSERT_TRUE(node.Join("Erin Caller", "")); },
          "To?  Zed the Bold\nNot while callers are playing: Erin Caller (node 2).\n"},
         "DAVE", "Dave"},
        {{"a caller joined before the deletion", "D" "Q", "[D]elete a player",
          [](test::OtherNode& node) { ASSERT_TRUE(node.Join("Erin Caller", "")); },
          "? D\nNot while callers are playing: Erin Caller (node 2).\n"},
         "DAVE", "Dave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race.name);
        // The cases share record 2, so it is made Dave's again before each.
        AddPlayer(2, "DAVE", "Dave");
        caller.TakeSent();
        for (int key : {kDownKey, kDownKey, kEnter})
            caller.PressLocal(key);
        test::OtherNode node;
        // Has to be set before the editor runs, as the change happens inside that call.
        ChangeAt(c.race, node);
        caller.Type(c.race.keys);
        PlayerEditor();
        StopChanges();
        // Makes sure that the change took place, so that the checks below really judge a race.
        ASSERT_TRUE(Changed());
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_NE(caller.Screen().find(c.race.said), std::string::npos) << caller.Screen();
        EXPECT_EQ(UserOf(2), c.user);
        EXPECT_EQ(RulerOf(2), c.ruler);
    }
}

} // namespace
} // namespace qel
