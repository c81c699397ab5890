// The message line editor: typing, word wrap, going back a line, the
// command prompt and the limits of a message.
#include <gtest/gtest.h>

#include "messages/message.h"
#include "messages/message_editor.h"
#include "screens/screens_fixture.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

// Feeds scripted keys to the message editor and compares both the stored lines and what was sent
// to the screen. Edit works on the fixture's own message, so text left by one call is the starting
// text of the next, which is also how the quoting tests supply an original. Output piles up in the
// caller in the same way. Tests that loop over cases therefore replace the message and take the
// sent output before each one.
class EditorTest : public ::testing::Test {
protected:
    // A quote of 0 edits the message as it stands; a letter turns the lines already in it into a
    // quotation marked with that letter. The check for leftover keys catches an editor that
    // finished earlier than the script expects.
    Message Edit(const std::string& keys, char quote = 0)
    {
        caller.Type(keys);
        EditMessage(message, quote, ColorPair(3));
        EXPECT_EQ(caller.KeysLeft(), 0u);
        return message;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        // Goes by lineCount, so text set beyond the counted lines does not show up in a
        // comparison.
        for (int i = 0; i < message.lineCount; ++i)
            lines.emplace_back(message.LineText(i));
        return lines;
    }
    test::ScriptedCaller caller;
    Message message;
};

// What was sent without the input cursor the key reader draws at each key.
std::string WithoutCursor(std::string text)
{
    const std::string cursor = "\xdb \b";
    // Searches from the start again after each removal, because erasing shifts the rest of the
    // text down. The loop ends when no cursor sequence is left.
    for (std::size_t at; (at = text.find(cursor)) != std::string::npos;)
        text.erase(at, cursor.size());
    return text;
}

// The bytes that wipe characters off the screen: for each one a step back, a blank over it and
// another step back.
std::string Erased(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "\b \b";
    return bytes;
}

// Three blanks stand over the line number, such as "01 ", and the scale itself is 70 columns wide,
// with a mark at every fifth column.
const std::string kRuler = "   [---+----|----+----|----+----|----+----|----+----|----+----|----+----]\n";

TEST_F(EditorTest, LinesEndWithEnterAndSlashSSaves)
{
    Edit("Hello\rWorld\r/s");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Hello", "World"}));
    EXPECT_EQ(caller.Screen(), kRuler + "01 Hello\n02 World\nSave message.\n");
}

// The slash opens the command prompt only at the start of a line, so "a/b" stays text while the
// "/S" after Enter saves. The capital S works like the small one.
TEST_F(EditorTest, ASlashAfterOtherCharactersIsText)
{
    Edit("a/b\r/S");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a/b"}));
}

TEST_F(EditorTest, AFullLineWrapsItsLastWordFromColumn51)
{
    // Positions count from 0. The first four cases type 70 characters, and the 70th is the c that
    // does not fit. With 60 a's the blank is at 60, so the whole last word moves down; with 40 it
    // is too far left, and the c moves alone. In the last case the 70th character is itself a
    // blank and stays on the line.
    struct Case {
        std::string typed;
        std::vector<std::string> lines;
    } cases[] = {
        {std::string(60, 'a') + " " + std::string(8, 'b') + "c",
         {std::string(60, 'a') + " ", std::string(8, 'b') + "c"}},
        {std::string(40, 'a') + " " + std::string(28, 'b') + "c",
         {std::string(40, 'a') + " " + std::string(28, 'b'), "c"}},
        // A blank at position 51 is the lowest one looked at; one at 50 is not.
        {std::string(51, 'a') + " " + std::string(17, 'b') + "c",
         {std::string(51, 'a') + " ", std::string(17, 'b') + "c"}},
        {std::string(50, 'a') + " " + std::string(18, 'b') + "c",
         {std::string(50, 'a') + " " + std::string(18, 'b'), "c"}},
        {std::string(69, 'a') + " x", {std::string(69, 'a') + " ", "x"}},
    };
    for (const Case& c : cases) {
        message = Message();
        caller.TakeSent();
        Edit(c.typed + "\r/s");
        EXPECT_EQ(Lines(), c.lines) << c.typed;
    }
    // Looks at the last case alone, since the output was taken before each one. The stored line
    // keeps its trailing blank, but the screen text has none.
    EXPECT_EQ(test::ScreenText(caller.Sent()),
              kRuler + "01 " + std::string(69, 'a') + "\n02 x\nSave message.\n");
}

TEST_F(EditorTest, CharactersFrom32To175AreText)
{
    // The keys are 31, 32, 175, 176 and a letter, so both limits are tried from either side: 31
    // and 176 are dropped. The literals are split because a letter such as a would otherwise be
    // read as part of the hex escape.
    Edit("\x1f" " \xaf\xb0" "a\r/s");
    EXPECT_EQ(Lines(), (std::vector<std::string>{" \xaf" "a"}));
}

TEST_F(EditorTest, BackspaceAtALineStartReturnsToThePreviousLineUnlessQuoted)
{
    // Enter after "two" opens an empty third line. Backspace there returns to the second with its
    // text intact, so X is added to it and the line is shown again under number 02.
    Edit("one\rtwo\r\bX\r/s");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "twoX"}));
    EXPECT_EQ(caller.Screen(), kRuler + "01 one\n02 two\n02 twoX\nSave message.\n");

    message = Message();
    message.SetLine(0, "original");
    message.lineCount = 1;
    Edit("\bmine\r/s", 'B');
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::string("\xff") + "Boriginal", "mine"}));

    struct Case {
        const char* keys;
        std::vector<std::string> lines;
        std::string screen;
    };
    const Case cases[] = {
        {"ab\bc\r/s", {"ac"}, "01 ac\n"},                // one character erased
        {"one\r\bX\r/s", {"oneX"}, "01 one\n01 oneX\n"},  // back to the first line
        {"\bhi\r/s", {"hi"}, "01 hi\n"},                 // no line before the first
    };
    for (const Case& c : cases) {
        message = Message();
        caller.TakeSent();
        Edit(c.keys);
        EXPECT_EQ(Lines(), c.lines) << c.keys;
        EXPECT_EQ(caller.Screen(), kRuler + c.screen + "Save message.\n") << c.keys;
    }
}

TEST_F(EditorTest, AQuotedReplyQuotesAtMostTwentyPlainLines)
{
    // The first line already carries the quote mark, byte 255 and a letter, so it is left out of
    // the new quotation. Of the 25 plain lines after it the first 20 are taken.
    message.SetLine(0, std::string("\xff") + "Cquoted before");
    for (int i = 1; i <= 25; ++i)
        message.SetLine(i, "line " + std::to_string(i));
    message.lineCount = 26;
    Edit("/s", 'D');
    // The line on which "/s" was typed is empty and does not count, so the quoted lines are all
    // there is.
    ASSERT_EQ(message.lineCount, 20);
    EXPECT_EQ(message.LineText(0), std::string("\xff") + "Dline 1");
    EXPECT_EQ(message.LineText(19), std::string("\xff") + "Dline 20");
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("\xb3" "D>line 1\n"), std::string::npos);
    EXPECT_EQ(screen.find("quoted before"), std::string::npos);
    // Bar cyan, the quote character light blue, the quoted text cyan.
    EXPECT_NE(test::ColorMarks(caller.Sent()).find("\xb3{9}D>{3}line 1\n\xb3{9}D>{3}line 2\n"), std::string::npos);
}

TEST_F(EditorTest, AnEmptyLineIsQuotedToo)
{
    message.SetLine(0, "first");
    message.SetLine(1, "");
    message.lineCount = 2;
    Edit("/s", 'B');
    ASSERT_EQ(message.lineCount, 2);
    // An empty line still gets the two bytes of the mark, which keeps it apart from a line that
    // was never quoted.
    EXPECT_EQ(message.LineText(1), "\xff" "B");
    EXPECT_EQ(caller.Screen(), kRuler + "\xb3" "B>first\n\xb3" "B>\nSave message.\n");
}

TEST_F(EditorTest, NinetyNineLinesAtMostAndNoWrapOnTheLast)
{
    std::string keys;
    for (int i = 0; i < 98; ++i)
        keys += "x\r";
    // The 69 y's and the blank fill the line. Both z's are then refused, since there is no further
    // line for them to move to.
    keys += std::string(69, 'y') + " zz";  // the 99th line: full, no wrap
    keys += "\r\r";                        // the 99th line ends; then refused
    // With the message full, q is ignored just as the second Enter was, and the slash still opens
    // the command prompt.
    keys += "q/s";
    Edit(keys);
    ASSERT_EQ(message.lineCount, 99);
    EXPECT_EQ(message.LineText(98), std::string(69, 'y') + " ");
    const std::string screen = caller.Screen();
    // The expected ending is 15 characters long: 13 for the words and one line break on each side.
    EXPECT_EQ(screen.substr(screen.size() - 15), "\nSave message.\n");
    const std::string text = WithoutCursor(caller.SentText());
    // The 78 characters are 3 for the number, 69 y's, the blank, a line break and the 4 of "END/".
    // Comparing exactly that stretch proves that no z was echoed.
    EXPECT_EQ(text.substr(text.find("99 ")).substr(0, 78), "99 " + std::string(69, 'y') + " \nEND/");
    EXPECT_NE(test::ColorMarks(caller.Sent()).find("\n{14}END"), std::string::npos) << "in yellow";
    EXPECT_NE(screen.find("\n09 x\n10 x\n11 x\n"), std::string::npos) << "two digits";
}

TEST_F(EditorTest, TheNinetyEighthLineStillWraps)
{
    std::string keys;
    for (int i = 0; i < 97; ++i)
        keys += "x\r";
    // One line is still free here, so "zz" moves down and becomes the 99th. Enter then ends that
    // line, and "/s" is typed with the message full.
    keys += std::string(69, 'y') + " zz\r/s";  // the 98th line is full at the first z
    Edit(keys);
    ASSERT_EQ(message.lineCount, 99);
    EXPECT_EQ(message.LineText(97), std::string(69, 'y') + " ");
    EXPECT_EQ(message.LineText(98), "zz");
}

TEST_F(EditorTest, AbortClearAndList)
{
    // Clears after "gone", lists after "kept", declines the abort with n, tries the unknown
    // command x and finally aborts with y. The declined abort and the unknown command leave
    // nothing on the finished screen, because their prompts are wiped.
    Edit("gone\r/c" "kept\r/l" "/an" "/x" "/ay");
    EXPECT_EQ(message.lineCount, 0);
    EXPECT_EQ(caller.Screen(), kRuler +
                                   "01 gone\n"
                                   "Cleared message; start over.\n"
                                   "01 kept\n"
                                   "List:\n"
                                   "\xb3  kept\n"
                                   "Aborting...\n");
    // Each answer goes back over the three characters of the line number.
    const std::string sent = WithoutCursor(caller.SentText());
    EXPECT_NE(sent.find(Erased(42) + "\b\b\bCleared message; start over.\n"), std::string::npos);
    EXPECT_NE(sent.find("Are you sure?  " + Erased(15) + "\b\b\bAborting...\n"), std::string::npos);
}

TEST_F(EditorTest, TheCommandPromptNamesItsCommandsAndIsErasedWhole)
{
    Edit("/s");
    const std::string prompt = "/-Command [S=save A=abort L=list C=clear] ";
    // Other tests use Erased(42) for this prompt, so a change to its wording changes that number
    // too.
    ASSERT_EQ(prompt.size(), 42u);
    std::string erase;
    for (int i = 0; i < 42; ++i)
        erase += "\b \b";
    EXPECT_EQ(WithoutCursor(caller.SentText()), kRuler + "01 " + prompt + erase + "\b\b\bSave message.\n");
}

// Line numbers light green, or light red going back a line; typing white;
// the editor's own words yellow; the command prompt in its five colours;
// the listing's bar cyan and plain text grey.
TEST_F(EditorTest, EveryPartOfTheEditorHasItsColour)
{
    Edit("ab\rc\r\b\b/x/l/an/s");
    const std::string command = "/{7}-{14}Command {9}[{11}S{3}=save {11}A{3}=abort {11}L{3}=list {11}C{3}=clear{9}]{7} {15}" +
                                Erased(42);
    // Colour changes appear here as numbers in braces. The listing and the declined abort each put
    // the colour back to {15} before the next prompt.
    EXPECT_EQ(WithoutCursor(test::ColorMarks(caller.Sent())),
              "{3}" + kRuler + "{10}01 {15}ab\n{10}02 {15}c\n{10}03 \b\b\b{12}02 {15}c" + Erased(1) + command +
                  command + "\b\b\b{14}List:\n{3}\xb3{7}  ab\n{10}02 {15}" + command + "{14}Are you sure?  " +
                  Erased(15) + "{15}" + command + "\b\b\b{14}Save message.\n");
}

} // namespace
} // namespace qel
