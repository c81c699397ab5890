/*
 * Checks how a Menu is measured, drawn and run. The tests add items, compare the widths, columns
 * and rows from LayoutMenu, and compare the exact bytes that Draw or Run sends to a scripted
 * caller. Run shows the menu or just its heading, prompts, reads keys, and returns the chosen
 * item's id or -1 for quitting. Resources and the translation hook are shared by all menus, so
 * they are reset between tests. Titles, colours and item names are taken from the resources while
 * the menu is built, so those must be loaded first; the column count is read only in Run.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "config/resource.h"
#include "screens/menu.h"
#include "screens/menu_layout.h"
#include "screens/screens_fixture.h"
#include "terminal/output_stream.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

// The fourth byte colours the hot-key letter and has to stay above 0, or the "[Enter=...]" hint
// expected in the tests below is not shown.
const MenuColors kColors{14, 8, 7, 15, 7, 8, 8, 7, 7, 7};
const std::string CRLF = "\r\n";
// The input cursor drawn while a key is awaited, and its removal.
const std::string kKey = "\xDB\b \b";

std::string Line(int count) { return std::string(static_cast<std::size_t>(count), '\xC4'); }

// A caller without colour, so the bytes are the text itself.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() { ResetResources(); }
    ~MenuTest() override
    {
        // The hook set by one test would otherwise translate the texts of the tests after it.
        SetTranslationHook(nullptr);
        ResetResources();
    }
    test::ScriptedCaller caller{{.ansi = false}};
};

TEST_F(MenuTest, MainMenuInOneColumnHidesTheHiddenItem)
{
    Menu menu("System", "System", kColors);
    menu.AddItem("Status", '1', 1);
    menu.AddItem("Visit the Galaxy", '2', 2);
    menu.AddItem("Bulletins", '4', 4);
    menu.AddItem("Rankings", '8', 8);
    menu.AddItem("More Help", 'H', 15);
    menu.AddItem("Quit", 'Q', 99);
    // An item with an empty text is not drawn but keeps its hot-key. It may share an id with
    // another item, as here with Quit. The frame is as wide as the widest item, "<2> Visit the
    // Galaxy": 4 + 16 = 20.
    menu.AddItem("", '0', 99);
    menu.Draw();
    EXPECT_EQ(caller.Sent(), CRLF + Line(6) + "[System]" + Line(6) + CRLF +
                                 "<1> Status\r\n<2> Visit the Galaxy\r\n<4> Bulletins\r\n"
                                 "<8> Rankings\r\n<H> More Help\r\n<Q> Quit\r\n" +
                                 Line(20) + CRLF);
}

TEST_F(MenuTest, ItemsFillColumnByColumn)
{
    // Nine items of full width 20 with three columns allowed: three rows.
    Menu menu("Grid", "Grid", kColors);
    for (int i = 0; i < 9; ++i)
        menu.AddItem("Sixteen chars #" + std::to_string(i), static_cast<char>('A' + i), i);
    menu.SetMaxColumns(3);
    const MenuLayout layout = LayoutMenu(menu);
    EXPECT_EQ(layout.fullWidth, 20);
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(layout.rows, 3);
    menu.Draw();
    // The frame counts 2 for each gap, 3 * 20 + 2 * 2 = 64, while the rows are printed with three
    // blanks between items. "[Grid]" takes 6 of the 64 and leaves 29 on each side.
    EXPECT_EQ(caller.Sent(), CRLF + Line(29) + "[Grid]" + Line(29) + CRLF +
                                 "<A> Sixteen chars #0   <D> Sixteen chars #3   <G> Sixteen chars #6\r\n"
                                 "<B> Sixteen chars #1   <E> Sixteen chars #4   <H> Sixteen chars #7\r\n"
                                 "<C> Sixteen chars #2   <F> Sixteen chars #5   <I> Sixteen chars #8\r\n" +
                                 Line(64) + CRLF);
}

TEST_F(MenuTest, OneToFiveColumns)
{
    struct Case {
        int maxColumns;
        int lineWidth;
        std::string rows;
    };
    // Five items of full width 6. The rows are 5 / columns rounded up, and the items then fill
    // column by column. The line width follows the columns allowed, not those filled: with four it
    // is 4 * 6 + 3 * 2 = 30 although the fourth stays empty.
    const Case cases[] = {
        {1, 6, "<A> ab\r\n<B> ab\r\n<C> ab\r\n<D> ab\r\n<E> ab\r\n"},
        {2, 14, "<A> ab   <D> ab\r\n<B> ab   <E> ab\r\n<C> ab\r\n"},
        {3, 22, "<A> ab   <C> ab   <E> ab\r\n<B> ab   <D> ab\r\n"},
        // Four columns still need two rows, so only three are filled.
        {4, 30, "<A> ab   <C> ab   <E> ab\r\n<B> ab   <D> ab\r\n"},
        {5, 38, "<A> ab   <B> ab   <C> ab   <D> ab   <E> ab\r\n"},
    };
    for (const Case& c : cases) {
        Menu menu("Cols", "", kColors);
        for (int i = 0; i < 5; ++i)
            menu.AddItem("ab", static_cast<char>('A' + i), i);
        menu.SetMaxColumns(c.maxColumns);
        menu.Draw();
        EXPECT_EQ(caller.TakeSent(), CRLF + Line(c.lineWidth) + CRLF + c.rows + Line(c.lineWidth) + CRLF)
            << c.maxColumns << " columns";
    }
}

// C = 77 / (F + 2): items of full width 9 fit seven to a row (77 / 11),
// items of full width 37 one (77 / 39).
TEST_F(MenuTest, ColumnsAreSeventySevenOverTheFullWidthPlusTwo)
{
    struct Case {
        int textLength;  // full width: the length + 4
        int columns;
    };
    for (const Case c : {Case{5, 7}, Case{33, 1}}) {
        Menu menu("Room", "", kColors);
        for (int i = 0; i < 8; ++i)
            menu.AddItem(std::string(static_cast<std::size_t>(c.textLength), 'x'), static_cast<char>('A' + i), i);
        // Ten is more than either case can fit, so the width decides and not this setting.
        menu.SetMaxColumns(10);
        const MenuLayout layout = LayoutMenu(menu);
        EXPECT_EQ(layout.fullWidth, c.textLength + 4);
        EXPECT_EQ(layout.columns, c.columns) << c.textLength;
    }
}

TEST_F(MenuTest, WideItemsGetOneColumnWhateverTheSetting)
{
    Menu menu("Wide", "", kColors);
    const std::string text(72, 'w');  // full width 76
    menu.AddItem(text, 'A', 1);
    menu.AddItem("short", 'B', 2);
    menu.SetMaxColumns(5);
    // 77 / (76 + 2) is 0 in whole numbers, so the layout has to raise the result to one column.
    EXPECT_EQ(LayoutMenu(menu).columns, 1);
    menu.Draw();
    EXPECT_EQ(caller.Sent(), CRLF + Line(76) + CRLF + "<A> " + text + CRLF + "<B> short" + CRLF + Line(76) + CRLF);
}

TEST_F(MenuTest, ValueColumnsAreRightAligned)
{
    Menu menu("Rankings", "", {15, 8, 0, 10, 7, 3, 11, 7, 7, 7});
    // AddItem returns the item held by the menu, and values are added through that pointer.
    MenuItem* first = menu.AddItem("#1", 'B', 1);
    ASSERT_TRUE(first->AddTextValue("Bravo Empire"));
    ASSERT_TRUE(first->AddNumberValue(1'234'567));
    MenuItem* second = menu.AddItem("#2", 'C', 2);
    second->AddTextValue("Cy");
    second->AddNumberValue(-5);
    // An item without a hot-key gets four blanks in place of "<X> ", which keeps its text in line
    // with the others.
    MenuItem* third = menu.AddItem("#3", '\0', 3);
    third->AddTextValue(std::nullopt);
    third->AddNumberValue(0);

    const MenuLayout layout = LayoutMenu(menu);
    EXPECT_EQ(layout.textWidth, 4);
    EXPECT_EQ(layout.valueWidths[0], 14);  // "Bravo Empire" and 2
    EXPECT_EQ(layout.valueWidths[1], 11);  // 1,234,567: 2 + 4 + 4 + 1
    menu.Draw();
    // The line is 4 for the hot-key, 4 + 1 for the text column, and 14 + 11 for the values: 34. A
    // number below 0 is shown as "-", a missing text as blanks.
    EXPECT_EQ(caller.Sent(), CRLF + Line(34) + CRLF +
                                 "<B> #1     Bravo Empire  1,234,567\r\n"
                                 "<C> #2               Cy          -\r\n"
                                 "    #3                           0\r\n" +
                                 Line(34) + CRLF);
}

TEST_F(MenuTest, ValueWidths)
{
    struct Case {
        MenuValue value;
        int width;
    };
    // A number of 0 or less takes 2. Above that, it takes 2, plus 4 for each full group of three
    // digits, plus 1 for each digit left over: 1000 is 2 + 4 + 1 = 7, and 100 is already 2 + 4 =
    // 6. Texts get 2 extra only from three characters on, so "ab" stays at 2 and "abc" takes 5.
    const Case cases[] = {
        {{MenuValue::Kind::Number, std::nullopt, 0}, 2},
        {{MenuValue::Kind::Number, std::nullopt, -40}, 2},
        {{MenuValue::Kind::Number, std::nullopt, 1}, 3},
        {{MenuValue::Kind::Number, std::nullopt, 7}, 3},
        {{MenuValue::Kind::Number, std::nullopt, 9}, 3},
        {{MenuValue::Kind::Number, std::nullopt, 10}, 4},
        {{MenuValue::Kind::Number, std::nullopt, 42}, 4},
        {{MenuValue::Kind::Number, std::nullopt, 99}, 4},
        {{MenuValue::Kind::Number, std::nullopt, 100}, 6},
        {{MenuValue::Kind::Number, std::nullopt, 999}, 6},
        {{MenuValue::Kind::Number, std::nullopt, 1000}, 7},
        {{MenuValue::Kind::Number, std::nullopt, 100'000}, 10},
        {{MenuValue::Kind::Number, std::nullopt, 999'999}, 10},  // 2 + 4 for 999 + 4 for the last 999
        {{MenuValue::Kind::Text, String("ab"), 0}, 2},
        {{MenuValue::Kind::Text, String("abc"), 0}, 5},
        {{MenuValue::Kind::Text, std::nullopt, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuValueWidth(c.value), c.width) << (c.value.text ? *c.value.text : std::to_string(c.value.number));
}

// The text column grows by 2 when a value of the item has a width: a
// one-character text does, a missing text (width 0) does not.
TEST_F(MenuTest, OnlyValuesWithAWidthWidenTheTextColumn)
{
    struct Case {
        std::optional<std::string_view> value;
        int textWidth;
    };
    const Case cases[] = {{std::nullopt, 2}, {"x", 4}};
    for (const Case& c : cases) {
        Menu menu("Gap", "", kColors);
        menu.AddItem("ab", 'A', 1)->AddTextValue(c.value);
        EXPECT_EQ(LayoutMenu(menu).textWidth, c.textWidth) << (c.value ? *c.value : "missing");
    }
}

TEST_F(MenuTest, ItemsHoldAtMostFiveValuesAndMenusAtMost128Items)
{
    Menu menu("Full", "", kColors);
    MenuItem* item = menu.AddItem("x", 'X', 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(item->AddNumberValue(i));
    EXPECT_FALSE(item->AddNumberValue(5));
    EXPECT_FALSE(item->AddTextValue("six"));
    EXPECT_EQ(item->Values().size(), 5u);
    // Starts at 1 because "x" is already in the menu, so the loop adds 127 items and fills it
    // exactly. The next AddItem must return null and leave the count and the ids untouched.
    for (int i = 1; i < kMenuMaxItems; ++i)
        EXPECT_NE(menu.AddItem("y", '\0', i + 1), nullptr);
    EXPECT_EQ(menu.AddItem("too many", 'Z', 500), nullptr);
    EXPECT_EQ(menu.ItemCount(), kMenuMaxItems);
    EXPECT_EQ(menu.ItemCount(), 128);
    EXPECT_EQ(menu.FindItem(500), nullptr);
    EXPECT_EQ(menu.FindItem(2)->Text(), "y");
}

TEST_F(MenuTest, AnEmptyMenuIsAnEmptyFrame)
{
    Menu menu("Bulletins", "Available Bulletins", kColors);
    menu.Draw();
    // With no items the title sets the width: 19 + 5 = 24. The brackets and title take 21, and of
    // the 3 left the odd one goes to the right.
    EXPECT_EQ(caller.Sent(), CRLF + Line(1) + "[Available Bulletins]" + Line(2) + CRLF + Line(24) + CRLF);
}

TEST_F(MenuTest, HiddenItemEndingARowStillEndsTheLine)
{
    Menu menu("Gaps", "", kColors);
    menu.AddItem("ab", 'A', 1);
    menu.AddItem("ab", 'B', 2);
    menu.AddItem("ab", 'C', 3);
    menu.AddItem("", '0', 4);
    menu.SetMaxColumns(2);
    menu.Draw();
    // The hidden item has the second place in the second row. The gap after "<B> ab" is already
    // sent by then, so the row ends in three blanks, and the line end must still follow.
    EXPECT_EQ(caller.Sent(), CRLF + Line(14) + CRLF + "<A> ab   <C> ab\r\n<B> ab   \r\n" + Line(14) + CRLF);
}

TEST_F(MenuTest, BackslashTitleIsShownLiterallyAndCountedShorter)
{
    SetTranslationHook([](std::string_view text) {
        return text == "Quit" ? String("Leave now") : text == "Tab" ? String("TRANSLATED") : String(text);
    });
    // The hook would turn "Tab" into "TRANSLATED", so "[Tab]" in the output shows that a title
    // with a leading backslash goes round the translation and loses the backslash.
    Menu literal("Lit", "\\Tab", kColors);
    literal.Draw();
    EXPECT_EQ(caller.TakeSent(), CRLF + Line(3) + "[Tab]" + Line(3) + CRLF + Line(12) + CRLF);

    // Other texts are measured and shown as translated.
    Menu translated("Tr", "", kColors);
    translated.AddItem("Quit", 'Q', 1);
    translated.Draw();
    // "Leave now" has 9 characters, and 9 + 4 gives the 13 of the frame; the untranslated "Quit"
    // would give 8.
    EXPECT_EQ(caller.TakeSent(), CRLF + Line(13) + CRLF + "<Q> Leave now\r\n" + Line(13) + CRLF);
}

// Run on a menu with a one-line heading, so the expected text stays short.
struct RunCase {
    const char* name;
    // Adds the visible Q item and also the hidden 0 item. Without them, both keys quit with -1.
    bool withQuitItem;
    // Returned when Enter is pressed, even if no item has this id; with kNoMenuDefault Enter gives
    // -1.
    int defaultId;
    const char* keys;
    int result;
    std::string shown;  // after the heading and "Which one?  "
};

TEST_F(MenuTest, RunAnswersKeys)
{
    // The cursor is drawn and removed once for each key read, ignored keys included, so "x7\x01"
    // "1" expects it four times. That literal is split because a 1 straight after \x01 would be
    // read as part of the same escape. A hidden item echoes its hot-key when typed, but only a
    // line end when taken as the default.
    const RunCase cases[] = {
        {"hot-key", true, kNoMenuDefault, "1", 1, kKey + "Status\r\n"},
        {"hot-key typed in lower case", true, kNoMenuDefault, "q", 99, kKey + "Leave\r\n"},
        {"hidden item echoes its key", true, kNoMenuDefault, "0", 98, kKey + "0\r\n"},
        {"other keys are ignored", true, kNoMenuDefault, "x7\x01" "1", 1, kKey + kKey + kKey + kKey + "Status\r\n"},
        {"Enter without default", true, kNoMenuDefault, "\r", -1, kKey + "\r\n"},
        {"Escape", true, kNoMenuDefault, "\x1b", -1, kKey + "Quit\r\n"},
        {"Enter takes the default", true, 1, "\r", 1, "[Enter=1]  " + kKey + "Status\r\n"},
        {"hidden default", true, 98, "\r", 98, "[Enter=0]  " + kKey + "\r\n"},
        {"unknown default", true, 42, "\r", 42, kKey + "\r\n"},
        {"Q quits without a Q item", false, kNoMenuDefault, "q", -1, kKey + "Quit\r\n"},
        {"0 quits without a 0 item", false, 1, "0", -1, "[Enter=1]  " + kKey + "Quit\r\n"},
    };
    for (const RunCase& c : cases) {
        Menu menu("Run", "T", kColors);
        menu.AddItem("Status", '1', 1);
        if (c.withQuitItem) {
            menu.AddItem("Leave", 'Q', 99);
            menu.AddItem("", '0', 98);
        }
        caller.Type(c.keys);
        // Heading shows the title line without the items, with two line characters on each side
        // whatever the width of the items.
        EXPECT_EQ(menu.Run(MenuDisplay::Heading, c.defaultId), c.result) << c.name;
        EXPECT_EQ(caller.TakeSent(), CRLF + Line(2) + "[T]" + Line(2) + CRLF + "Which one?  " + c.shown) << c.name;
    }
}

TEST_F(MenuTest, NoEnterHintWithoutAPrintableHotKeyOrWithColourZero)
{
    MenuColors noHint = kColors;
    // Colour 0 for the hot-key letter takes away only the hint; Enter still picks the default.
    noHint[3] = 0;
    Menu dark("Dark", "T", noHint);
    dark.AddItem("Status", '1', 1);
    caller.Type("\r");
    EXPECT_EQ(dark.Run(MenuDisplay::Heading, 1), 1);
    EXPECT_EQ(caller.TakeSent(), CRLF + Line(2) + "[T]" + Line(2) + CRLF + "Which one?  " + kKey + "Status\r\n");

    Menu keyless("Keyless", "T", kColors);
    keyless.AddItem("Status", '1', 1);
    // There is no key to name in the hint, yet the item can still be the default and its text is
    // echoed.
    keyless.AddItem("No key", '\0', 7);
    caller.Type("\r");
    EXPECT_EQ(keyless.Run(MenuDisplay::Heading, 7), 7);
    EXPECT_EQ(caller.TakeSent(), CRLF + Line(2) + "[T]" + Line(2) + CRLF + "Which one?  " + kKey + "No key\r\n");
}

// Only hot-keys from "!" (33) on are shown in the hint.
TEST_F(MenuTest, TheEnterHintNeedsAPrintableHotKey)
{
    struct Case {
        char hotKey;
        std::string hint;
    };
    const Case cases[] = {{'!', "[Enter=!]  "}, {' ', ""}};
    for (const Case& c : cases) {
        Menu menu("Hint", "T", kColors);
        menu.AddItem("Go", c.hotKey, 1);
        caller.Type("\r");
        EXPECT_EQ(menu.Run(MenuDisplay::Heading, 1), 1);
        EXPECT_EQ(caller.TakeSent(), CRLF + Line(2) + "[T]" + Line(2) + CRLF + "Which one?  " + c.hint + kKey + "Go\r\n")
            << int(c.hotKey);
    }
}

// A Columns resource above 0 replaces the columns the menu was given;
// 0 or none leaves them.
TEST_F(MenuTest, OnlyAColumnsResourceAbove0ReplacesTheColumns)
{
    struct Case {
        const char* resource;
        std::string rows;
    };
    const Case cases[] = {
        {"", "<A> ab   <B> ab   <C> ab\r\n"},
        {"Menu.Cols.Columns 0\n", "<A> ab   <B> ab   <C> ab\r\n"},
        {"Menu.Cols.Columns 1\n", "<A> ab\r\n<B> ab\r\n<C> ab\r\n"},
    };
    for (const Case& c : cases) {
        // Clears the Columns value of the previous case, which would otherwise still apply to this
        // menu of the same name.
        ResetResources();
        LoadResourceText(c.resource);
        Menu menu("Cols", "", kColors);
        for (int i = 0; i < 3; ++i)
            menu.AddItem("ab", static_cast<char>('A' + i), i);
        menu.SetMaxColumns(3);
        caller.Type("A");
        // 0 is an ordinary id here, that of the first item; only -1 stands for quitting.
        EXPECT_EQ(menu.Run(MenuDisplay::Full), 0);
        const std::string sent = caller.TakeSent();
        EXPECT_NE(sent.find(CRLF + c.rows), std::string::npos) << c.resource << sent;
    }
}

TEST_F(MenuTest, QuestionMarkRedrawsTheMenu)
{
    Menu menu("Ask", "Ask", kColors);
    menu.AddItem("Status", '1', 1);
    // The item is 10 wide and "[Ask]" 5, so the 5 left over are split into 2 and 3.
    const std::string drawn = CRLF + Line(2) + "[Ask]" + Line(3) + CRLF + "<1> Status\r\n" + Line(10) + CRLF;
    caller.Type("?1");
    EXPECT_EQ(menu.Run(MenuDisplay::Full, 1), 1);
    // After "?" the menu is drawn again and the second prompt comes without the Enter hint, even
    // though a default was given.
    EXPECT_EQ(caller.Sent(), drawn + "Which one?  [Enter=1]  " + kKey + "Display Menu\r\n" + drawn +
                                 "Which one?  " + kKey + "Status\r\n");
}

TEST_F(MenuTest, PromptHookReplacesWhichOne)
{
    int calls = 0;
    Menu menu("Hook", "T", kColors);
    menu.AddItem("Status", '1', 1);
    // A hook that returns 0 has written the whole prompt, so neither "Which one?" nor the Enter
    // hint follows. It is called before every prompt, here once at the start and once after "?".
    // It captures by reference, so the counter and the caller must outlive the run.
    menu.SetPromptHook([&] {
        ++calls;
        caller.Line().WriteBytes("[own prompt] ");
        return 0;
    });
    caller.Type("?1");
    EXPECT_EQ(menu.Run(MenuDisplay::Heading, 1), 1);
    EXPECT_EQ(calls, 2);
    const std::string text = caller.Sent();
    EXPECT_EQ(text.find("Which one?"), std::string::npos);
    EXPECT_EQ(text.find("Enter="), std::string::npos);
    // 24 bytes are exactly the heading and the first prompt: 2 + 7 + 2 + 13.
    EXPECT_EQ(text.substr(0, 24), CRLF + Line(2) + "[T]" + Line(2) + CRLF + "[own prompt] ");

    Menu status("Status", "T", kColors);
    status.AddItem("Status", '1', 1);
    // Returning 1 keeps the normal prompt, hint included, after the text the hook has sent.
    status.SetPromptHook([&] {
        caller.Line().WriteBytes("You have 5 credits.\r\n");
        return 1;
    });
    caller.TakeSent();
    caller.Type("1");
    EXPECT_EQ(status.Run(MenuDisplay::Heading, 1), 1);
    EXPECT_EQ(caller.Sent(), CRLF + Line(2) + "[T]" + Line(2) + CRLF +
                                 "You have 5 credits.\r\nWhich one?  [Enter=1]  " + kKey + "Status\r\n");
}

TEST_F(MenuTest, ResourcesOverrideTitleColoursTextsAndColumns)
{
    // Keys are built from the menu's name, its first argument, and for items also from the id.
    // Values of the wrong type are mixed in on purpose: a number as title, and words among the
    // colours.
    LoadResourceText("Menu.Res.Title \"New Title\"\n"
                     "Menu.Num.Title 5\n"
                     "Menu.Res.Colors (1 2 x 4)\n"
                     "Menu.Res.7.Name \"Renamed\"\n"
                     "Menu.Res.7.Colors (9 \"a\" 11)\n"
                     "Menu.Res.Columns 2\n"
                     "Menu.One.Colors 3\n");
    Menu numbered("Num", "Old", kColors);
    EXPECT_EQ(numbered.Title(), "Old");
    Menu single("One", "", kColors);
    // A single number in place of a list sets just the first colour.
    EXPECT_EQ(single.Colors()[0], 3);
    EXPECT_EQ(single.Colors()[1], kColors[1]);

    Menu menu("Res", "Old", kColors);
    EXPECT_EQ(menu.Title(), "New Title");
    // The x is no number, so the third colour keeps the 7 from kColors; the colours after the
    // fourth are not in the list and stay as well.
    EXPECT_EQ(menu.Colors(), (MenuColors{1, 2, 7, 4, 7, 8, 8, 7, 7, 7}));
    MenuItem* renamed = menu.AddItem("Original", 'A', 7);
    MenuItem* plain = menu.AddItem("Other", 'B', 8);
    EXPECT_EQ(renamed->Text(), "Renamed");
    // Items start from the menu's colours without the first two, title and frame, so the list
    // begins at the hot-key brackets: 9 replaces 7, "a" leaves the 4, and 11 replaces the text
    // colour.
    EXPECT_EQ(renamed->Colors(), (MenuItemColors{9, 4, 11, 8, 8, 7, 7, 7}));
    EXPECT_EQ(plain->Colors(), (MenuItemColors{7, 4, 7, 8, 8, 7, 7, 7}));

    // The column count is read when the menu runs.
    EXPECT_EQ(menu.MaxColumns(), 1);
    caller.Type("\x1b");
    EXPECT_EQ(menu.Run(MenuDisplay::Full), -1);
    EXPECT_EQ(menu.MaxColumns(), 2);
    // Two items of full width 11 make 2 * 11 + 2 = 24. "[New Title]" leaves 13, split into 6 and
    // 7.
    EXPECT_EQ(caller.Sent(), CRLF + Line(6) + "[New Title]" + Line(7) + CRLF + "<A> Renamed   <B> Other\r\n" +
                                 Line(24) + CRLF + "Which one?  " + kKey + "Quit\r\n");
}

// Ten distinct colour bytes: title 1, frame 2, hot-key brackets 3,
// letter 4, text 5, value columns 6, 9, 10, 11, 12.
TEST(MenuColorsTest, EveryColourByteHasItsPart)
{
    ResetResources();
    test::ScriptedCaller caller;
    Menu menu("Hues", "T", {1, 2, 3, 4, 5, 6, 9, 10, 11, 12});
    MenuItem* item = menu.AddItem("Go", 'G', 1);
    // Five values are the most an item holds, so each of the last five colour bytes shows up once.
    for (std::int64_t value : {-1, 0, 7, 8, 9})
        item->AddNumberValue(value);
    caller.Type("\r");
    EXPECT_EQ(menu.Run(MenuDisplay::Full, 1), 1);
    // T = 2 + 2, V = 2, 2, 3, 3, 3: the line is 4 + 5 + 13 = 22 wide.
    const std::string line(22, '\xc4');
    // The hint shows its key in the hot-key letter's colour, 4, and the chosen item's text is
    // echoed in 15.
    EXPECT_EQ(test::ColorMarks(caller.Sent()),
              "\n{2}" + std::string(9, '\xc4') + "[{1}T{2}]" + std::string(10, '\xc4') + "\n" +
                  "{3}<{4}G{3}>{5} Go   {6} -{9} 0{10}  7{11}  8{12}  9\n{2}" + line + "\n" +
                  "{7}Which one?  [Enter={4}G{7}]  \xdb \b{15}Go{7}\n");

    caller.TakeSent();
    caller.Type("\x1b");
    EXPECT_EQ(menu.Run(MenuDisplay::Heading, 1), -1);
    EXPECT_TRUE(test::ColorMarks(caller.Sent()).starts_with("\n{2}\xc4\xc4[{1}T{2}]\xc4\xc4{7}\n"))
        << test::ColorMarks(caller.Sent());
}

TEST(MenuColorsTest, ColourBytesAndTheirAnsiForm)
{
    // The low four bits are the text colour and the bits above them the background: 31 = 1 * 16 +
    // 15 gives 15 on 1.
    EXPECT_EQ(ColorFromByte(14), ColorPair(14, 0));
    EXPECT_EQ(ColorFromByte(31), ColorPair(15, 1));

    ResetResources();
    test::ScriptedCaller caller;
    // Colours from 8 on are sent as bold plus the colour 8 lower: 8 becomes 1;30 and 15 becomes
    // 1;37, while 2 becomes 0;32, whose 0 also ends the bold.
    Menu menu("Ansi", "", {14, 8, 2, 15, 7, 8, 8, 7, 7, 7});
    menu.AddItem("Go", 'G', 1);
    menu.Draw();
    // Frame in dark grey, brackets green, letter bright white, text grey;
    // the closing normal colour is sent with the next text.
    EXPECT_EQ(caller.Sent(), "\r\n\x1b[1;30m" + Line(6) + "\r\n\x1b[0;32m<\x1b[1;37mG\x1b[0;32m>\x1b[0m Go\r\n\x1b[1;30m" +
                                 Line(6) + "\r\n");
    // Empties what was sent, so the reset expected next can only have come with the "x".
    caller.TakeSent();
    Caller() << "x";
    EXPECT_EQ(caller.Sent(), "\x1b[0mx");
}

} // namespace
} // namespace qel
