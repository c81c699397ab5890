#include "terminal/local_screen.h"

#include <gtest/gtest.h>

#include "platform/screen_model.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

using test::ScriptedCaller;

TEST(LocalScreen, EditorOperationsAndSavedScreen)
{
    ScriptedCaller caller;
    caller.Console().UseScreen();
    ScreenModel& screen = *caller.Console().Screen();
    SetLocalWindow(3, 10);
    SetLocalCursor(4, 5);
    WriteLocalText("abc", ColorPair(14, 1));
    EXPECT_EQ(screen.RowText(4).substr(4, 3), "abc");
    EXPECT_EQ(screen.At(4, 5).attribute, MakeAttribute(14, 1));
    EXPECT_EQ(screen.Attribute(), 7);  // the local stream's colour is left alone
    EXPECT_EQ(LocalCursorColumn(), 8);

    SavedLocalScreen saved = SaveLocalScreen();
    SetLocalCursor(3, 1);
    InsertLocalLine();
    EXPECT_EQ(screen.RowText(5).substr(4, 3), "abc");
    SetLocalWindow(1, 25);
    ClearLocalWindow();
    ShowLocalCursor(false);
    RestoreLocalScreen(saved);
    EXPECT_EQ(screen.RowText(4).substr(4, 3), "abc");
    EXPECT_EQ(screen.WindowTop(), 3);
    EXPECT_EQ(screen.WindowBottom(), 10);
    EXPECT_EQ(LocalCursorRow(), 4);
    EXPECT_EQ(LocalCursorColumn(), 8);
    EXPECT_TRUE(screen.CursorShown());

    // A colour that keeps the background takes the screen's current one.
    screen.SetColor(7, 3);
    SetLocalCursor(6, 1);
    WriteLocalText("k", ColorPair(14));
    EXPECT_EQ(screen.At(6, 1).attribute, MakeAttribute(14, 3));
    WriteLocalText("l", ColorPair(14, 0));
    EXPECT_EQ(screen.At(6, 2).attribute, MakeAttribute(14, 0));
    EXPECT_EQ(screen.Attribute(), MakeAttribute(7, 3));

    SetLocalCursor(4, 6);
    ClearLocalToEndOfLine();
    EXPECT_EQ(screen.RowText(4).substr(4, 3), "a  ");
    SetLocalCursor(4, 1);
    DeleteLocalLine();
    EXPECT_EQ(screen.RowText(4), std::string(80, ' '));
}

TEST(LocalScreen, NothingHappensWithoutAScreen)
{
    ScriptedCaller caller;
    SetLocalCursor(4, 5);
    WriteLocalText("abc", ColorPair(14));
    RestoreLocalScreen(SaveLocalScreen());
    EXPECT_EQ(LocalCursorRow(), 1);
    EXPECT_EQ(LocalCursorColumn(), 1);
    EXPECT_EQ(caller.Shown(), "");
}

// Only a local visit on a console that keeps no screen sees plain lines; a
// caller's line or a screen of the sysop's does not.
TEST(LocalScreen, PlainTextOnlyForALocalVisitWithoutAScreen)
{
    struct Case {
        bool remote;
        bool screen;
        bool plain;
    };
    const Case cases[] = {{false, false, true}, {false, true, false}, {true, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        ScriptedCaller caller(test::CallerOptions{.remote = c.remote});
        if (c.screen)
            caller.Console().UseScreen();
        EXPECT_EQ(CallerSeesPlainText(), c.plain) << c.remote << " " << c.screen;
    }
}

} // namespace
} // namespace qel
