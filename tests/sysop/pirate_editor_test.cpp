/*
 * Drives the pirate team editor with scripted keys and checks both what the sysop sees and what
 * the team records hold afterwards. A session picks a team by number, takes a name and a colour,
 * asks for confirmation and returns to the chooser, which Escape leaves. The tests cover kept and
 * cut answers, the colours on the screen, and a caller joining from another node between the
 * question and the change.
 */
#include "sysop/pirate_editor.h"

#include <gtest/gtest.h>

#include "config/resource.h"
#include "military/pirate_creation.h"
#include "military/pirate_team.h"
#include "sysop/editor_fixture.h"
#include "platform/screen_model.h"
#include "sysop/other_node.h"

namespace qel {
namespace {

// Gives teams 1 to 3 their number, a name and colour 12 before each test, with the galaxy open
// just for these writes. A failed open ends the set-up, and the test body isn't run.
class PirateEditorTest : public test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_GT(OpenGalaxy(), 0);
        for (int team = 1; team <= 3; ++team) {
            Pirate(team).teamNumber = static_cast<std::int16_t>(team);
            // Adding to '0' works for one digit only: team 2 becomes "Raiders 2".
            Pirate(team).SetName(std::string("Raiders ") + static_cast<char>('0' + team));
            Pirate(team).color = 12;
        }
        CloseGalaxy();
    }
};

TEST_F(PirateEditorTest, NamesAndColours)
{
    struct Case {
        // The team's digit, the name and the colour each ended by Enter, then the answer to the
        // confirmation, where Enter means yes. An empty name or colour keeps the old one. The loop
        // adds the Escape that leaves the chooser.
        const char* keys;
        const char* shown;
        const char* name;
        int color;
    };
    const Case cases[] = {
        {"2Black Suns\r5\r\r", "The pirate team will be called Black Suns.  Is this OK?", "Black Suns", 5},
        {"2\r\r\r", "The pirate team will be called Raiders 2.  Is this OK?", "Raiders 2", 12},
        {"2\r0\r\r", "", "Raiders 2", 8},
        {"2\r1\r\r", "", "Raiders 2", 1},    // only 0 becomes 8
        {"2\r15\r\r", "", "Raiders 2", 15},  // the highest colour
        // A name is read to 32 characters (the 33rd not taken) and kept to 31.
        {"2ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567\r\r\r",
         "called ABCDEFGHIJKLMNOPQRSTUVWXYZ123456.", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345", 12},
        {"2Nobody\r3\rn", "", "Raiders 2", 12},
    };
    for (const Case& c : cases) {
        Reload();
        ASSERT_GT(OpenGalaxy(), 0);
        // The cases share one game, so team 2 is put back each time; otherwise the second case
        // would offer "Black Suns" and 5 from the first as the values to keep.
        Pirate(2).SetName("Raiders 2");
        Pirate(2).color = 12;
        CloseGalaxy();
        caller.TakeSent();
        caller.Type(std::string(c.keys) + "\x1b");
        PirateEditor();
        // Keys left over would mean that the editor ended early or skipped a question.
        EXPECT_EQ(caller.KeysLeft(), 0u) << c.keys;
        EXPECT_NE(caller.Screen().find(c.shown), std::string::npos) << c.keys << caller.Screen();
        Reload();
        EXPECT_EQ(Pirate(2).Name(), c.name) << c.keys;
        EXPECT_EQ(Pirate(2).color, c.color) << c.keys;
        EXPECT_EQ(Pirate(1).Name(), "Raiders 1");
    }
}

TEST_F(PirateEditorTest, TheTitleIsYellowAndTheNewNameShownInTheNewColour)
{
    // In the second round the team already has colour 15 from the first, so seeing 9 proves that
    // the preview uses the colour just answered and not the stored one.
    for (int color : {15, 9}) {
        caller.TakeSent();
        caller.Type("2Black Suns\r" + std::to_string(color) + "\r\r\x1b");
        PirateEditor();
        const ScreenModel& screen = *caller.Console().Screen();
        int title = 0;
        int preview = 0;
        std::size_t at = 0;
        for (int row = 1; row <= screen.Rows(); ++row) {
            const std::string text = screen.RowText(row);
            // A later match replaces an earlier one, so the lowest title and preview on the screen
            // are the ones checked.
            title = text.starts_with("Enemy Name Editor") ? row : title;
            if (text.find("called Black Suns") != std::string::npos) {
                preview = row;
                at = text.find("called Black Suns");
            }
        }
        ASSERT_NE(title, 0);
        ASSERT_NE(preview, 0);
        EXPECT_EQ(screen.At(title, 1).attribute, MakeAttribute(14, 0));
        // The name starts 7 characters after "called", and screen columns count from 1 while find
        // counts from 0, which makes 8.
        EXPECT_EQ(screen.At(preview, static_cast<int>(at) + 8).attribute, MakeAttribute(color, 0)) << color;
    }
}

TEST_F(PirateEditorTest, EnterOnAColourWithABackgroundKeepsItsForeground)
{
    // 30 is 1 * 16 + 14. Enter must keep just the 14, and from this resource rather than the 12
    // that SetUp stored.
    LoadResourceText("Pirate1.Color 30\n");  // yellow on blue
    caller.Type("1\r\r\r\x1b");
    PirateEditor();
    ResetResources();
    Reload();
    EXPECT_EQ(Pirate(1).color, 14);
    // A marker value: a team created anew would lose it.
    Pirate(1).soldiers = 77;
    EXPECT_FALSE(CreatePirateTeams());  // team 1 stays healthy: nothing wiped
    EXPECT_EQ(Pirate(1).soldiers, 77);
}

// The check that nobody plays is made where the new name applies: a caller
// who joined on another node while the sysop answered keeps the teams as
// they were; one who came and went again is no longer in the way.
TEST_F(PirateEditorTest, ACallerWhoJoinedWhileTheSysopAnsweredKeepsTheTeams)
{
    struct Case {
        const char* name;
        const char* leavesAt;  // nullptr: still playing
        const char* said;
        const char* team2;
        int color;
    };
    // The refusal names the empire "Echo", not the user, since this caller already rules one.
    const Case cases[] = {
        {"still playing", nullptr, "?  [Y/n]  Yes\nNot while callers are playing: Echo (node 2).\n", "Raiders 2", 12},
        {"gone again", "Is this OK?", "?  [Y/n]  Yes\n", "Black Suns", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        caller.TakeSent();
        test::OtherNode node;
        bool joined = false;
        bool left = false;
        // Runs while the editor waits for a key, so the join falls between two answers. The
        // prompts stay on the screen, so the two flags keep each step from happening twice. A
        // failed ASSERT in here leaves just the lambda, not the test.
        SetKeyWaitHooks([] {}, [&] {
            if (!joined && caller.Screen().find("Change the name to:") != std::string::npos) {
                joined = true;
                ASSERT_TRUE(node.Join("Erin Caller", "Echo"));
            } else if (c.leavesAt && !left && caller.Screen().find(c.leavesAt) != std::string::npos) {
                left = true;
                node.Leave();
            }
        });
        caller.Type("2Black Suns\r5\r\r\x1b");
        PirateEditor();
        // The hook refers to variables of this round of the loop and must be gone before they are.
        SetKeyWaitHooks(nullptr, nullptr);
        ASSERT_TRUE(joined);
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_NE(caller.Screen().find(c.said), std::string::npos) << caller.Screen();
        Reload();
        EXPECT_EQ(Pirate(2).Name(), c.team2);
        EXPECT_EQ(Pirate(2).color, c.color);
    }
}

TEST_F(PirateEditorTest, TheHeadingComesFirstAndEscapeLeaves)
{
    caller.Type("\x1b");
    PirateEditor();
    EXPECT_EQ(caller.Screen().rfind("\nEnemy Name Editor\n", 0), 0u) << caller.Screen();
    EXPECT_NE(caller.Screen().find("Raiders 3"), std::string::npos);
    // Leaving the editor must give back each open of the galaxy that it made.
    EXPECT_EQ(GalaxyOpenCount(), 0);
}

} // namespace
} // namespace qel
