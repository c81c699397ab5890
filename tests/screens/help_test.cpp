/*
 * Checks the lookup of help topics in text files and the two numbered menus made from their keys.
 * A topic runs from a #key line to #end. The tests write topic files, queue keys on a scripted
 * caller, call a screen and compare what the caller was sent. Text/Topics.HLP comes before
 * Text/VXTopics.HLP, and the menus list the keys that start with "bulletin-" or "help-", the last
 * one in the file first.
 */
#include <gtest/gtest.h>

#include "config/resource.h"
#include "platform/files.h"
#include "screens/help.h"
#include "screens/screens_fixture.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

class HelpTest : public ::testing::Test {
protected:
    // Resources outlive a single test, so they are cleared on both sides of it.
    HelpTest() { ResetResources(); }
    ~HelpTest() override { ResetResources(); }

    static void Write(const std::string& path, const std::string& text)
    {
        // A failed ASSERT leaves only this helper; the calling test would still go on.
        ASSERT_TRUE(MakeDirectories("Text"));
        ASSERT_EQ(ReplaceFile(path, text), FileError::None);
    }

    test::TempDirectory dir;
    test::ScriptedCaller caller{{.ansi = false}};
};

TEST_F(HelpTest, TheFirstFileThatHasTheKeyWins)
{
    // The line ends of the file are dropped; only a backslash and n written in the body break the
    // line. Keys match in either case, and ShowHelp joins its two arguments with a dash.
    Write("Text/Topics.HLP", "#key planet-Food\r\nFood planets feed\\n\r\nyour people.\r\n#end\r\n");
    Write("Text/VXTopics.HLP", "#key planet-food\nMore text.\n#end\n#key civil-war\nWar!\\n\n#end\n");
    EXPECT_TRUE(ShowHelp("planet", "food"));
    EXPECT_EQ(caller.TakeSent(), "Food planets feed\r\nyour people.");
    EXPECT_TRUE(ShowHelp("CIVIL-WAR"));
    EXPECT_EQ(caller.TakeSent(), "War!\r\n");
    EXPECT_EQ(ShowTopicFile("Text/VXTopics.HLP", "planet-food"), 1);
    EXPECT_EQ(caller.TakeSent(), "More text.");
}

TEST_F(HelpTest, MissingTopicsAndFilesSaySo)
{
    EXPECT_FALSE(ShowHelp("QEL-command-line-options"));
    EXPECT_EQ(caller.TakeSent(), "Text for QEL-command-line-options not found.\r\n");
    // A missing file gives 0 and sends nothing: the next TakeSent holds only the message of the
    // ShowHelp after it.
    EXPECT_EQ(ShowTopicFile("Text/Topics.HLP", "anything"), 0);

    Write("Text/Topics.HLP", "#key other\nx\n#end\n");
    EXPECT_FALSE(ShowHelp("hint"));
    EXPECT_EQ(caller.TakeSent(), "Text for hint not found.\r\n");
}

TEST_F(HelpTest, TopicFilesAreFoundWhateverTheirCase)
{
    ASSERT_TRUE(MakeDirectories("text"));
    // A key that occurs twice in one file shows both bodies, one straight after the other.
    ASSERT_EQ(ReplaceFile("text/topics.hlp", "#key k\nfound\n#end\n#key k\nagain\n#end\n"), FileError::None);
    EXPECT_TRUE(ShowHelp("k"));
    EXPECT_EQ(caller.TakeSent(), "foundagain");
}

TEST_F(HelpTest, LongBodiesWrapOnTheCallersLine)
{
    // The file's line end is no break, so the text is 70 + 1 + 15 = 86 characters long and the
    // expected break comes from wrapping at the blank.
    Write("Text/Topics.HLP", "#key long\n" + std::string(70, 'a') + " \nbbbbbbbbbbbbbbb\n#end\n");
    EXPECT_TRUE(ShowHelp("long"));
    EXPECT_EQ(caller.Screen(), std::string(70, 'a') + "\nbbbbbbbbbbbbbbb");
}

// The two blanks after the last #key matter: the menu passes over that name, while ShowHelp still
// finds it.
const char* const kBulletins = "#key bulletin-News\nToday's news.\\n\n#end\n"
                               "#key bulletin-Rules\nPlay fair.\\n\n#end\n"
                               "#key  bulletin-Hidden\nNot listed.\\n\n#end\n";

TEST_F(HelpTest, BulletinMenuListsNamesNewestFirstAndShowsTheChosenOne)
{
    Write("Text/Topics.HLP", kBulletins);
    // This key differs from the first file's only in case, so News must be listed once.
    Write("Text/VXTopics.HLP", "#key bulletin-news\nSecond copy.\n#end\n");
    caller.Type("1\r \r");
    ShowBulletins();
    const std::string menu = "\n" + std::string(1, '\xC4') + "[Available Bulletins]" + std::string(2, '\xC4') + "\n" +
                             "    1     Rules\n"
                             "    2      News\n" +
                             std::string(24, '\xC4') + "\n";
    // Rules is later in the file than News and so gets number 1. Enter alone answers with one more
    // than the number of names, here 3.
    EXPECT_EQ(caller.Screen(), menu + "(0=Relist; Enter=Quit)  1\nPlay fair.\n" + menu + "(0=Relist; Enter=Quit)  3\n");
    EXPECT_EQ(caller.KeysLeft(), 0u);
}

TEST_F(HelpTest, ZeroRelistsAndANameWithTwoBlanksIsOnlyFoundByKey)
{
    Write("Text/Topics.HLP", kBulletins);
    caller.Type("0\r\r");
    ShowBulletins();
    const std::string text = caller.Screen();
    EXPECT_EQ(text.find("Hidden"), std::string::npos);
    // The first line end closes the answer, the second opens the relisted menu.
    EXPECT_NE(text.find("(0=Relist; Enter=Quit)  0\n\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("(0=Relist; Enter=Quit)  3\n")) << text;
    caller.TakeSent();
    EXPECT_TRUE(ShowHelp("bulletin-Hidden"));
    EXPECT_EQ(caller.TakeSent(), "Not listed.\r\n");
}

TEST_F(HelpTest, NoTopicsGiveAnEmptyFrameThatEnterLeaves)
{
    caller.Type("\r");
    ShowExtraHelp();
    // The closing line is 1 + 12 + 2 = 15 wide, and with no names Enter answers 0 + 1.
    EXPECT_EQ(caller.Screen(), "\n" + std::string(1, '\xC4') + "[Extra Help]" + std::string(2, '\xC4') + "\n" +
                                   std::string(15, '\xC4') + "\n(0=Relist; Enter=Quit)  1\n");
}

// Fewer than 20 names stay in one column; from 20 on they share rows.
TEST_F(HelpTest, TwentyNamesAreTheFirstToShareRows)
{
    struct Case {
        int names;
        std::string firstRow;
    };
    // Twenty names in four columns make five rows, so the first row holds numbers 1, 6, 11 and 16.
    const Case cases[] = {
        {19, "\n    1      T18\n"},
        {20, "\n    1      T19      6      T14      11      T9      16      T4\n"},
    };
    for (const Case& c : cases) {
        std::string file;
        for (int i = 0; i < c.names; ++i)
            file += "#key help-T" + std::to_string(i) + "\nx\n#end\n";
        Write("Text/Topics.HLP", file);
        // Screen does not empty what was sent, so the previous round is dropped here.
        caller.TakeSent();
        caller.Type("\r");
        ShowExtraHelp();
        EXPECT_NE(caller.Screen().find(c.firstRow), std::string::npos) << c.names << "\n" << caller.Screen();
    }
}

// Title white, frame blue for bulletins and red for help, the numbers
// white and the names grey.
TEST(TopicMenuColorsTest, TheTwoMenusHaveTheirColours)
{
    ResetResources();
    test::TempDirectory dir;
    // The fixture's caller has no colour, so this test sets up its own.
    test::ScriptedCaller caller;
    ASSERT_TRUE(MakeDirectories("Text"));
    ASSERT_EQ(ReplaceFile("Text/Topics.HLP", "#key bulletin-News\nx\n#end\n#key help-News\nx\n#end\n"), FileError::None);
    struct Case {
        void (*show)();
        std::string title;
        std::string frame;
    };
    const Case cases[] = {{ShowBulletins, "Available Bulletins", "{1}"}, {ShowExtraHelp, "Extra Help", "{4}"}};
    for (const Case& c : cases) {
        caller.Type("\r");
        c.show();
        const std::string frame(c.title.size() + 5, '\xc4');  // the title's length + 5
        EXPECT_TRUE(test::ColorMarks(caller.TakeSent())
                        .starts_with("\n" + c.frame + "\xc4[{15}" + c.title + c.frame + "]\xc4\xc4\n   {15} 1   {7}  News\n" +
                                     c.frame + frame + "\n{7}(0=Relist; Enter=Quit)  "))
            << c.title;
    }
}

TEST_F(HelpTest, ManyNamesShareRows)
{
    std::string file;
    for (int i = 0; i < 21; ++i)
        file += "#key help-T" + std::to_string(i) + "\nx\n#end\n";
    Write("Text/Topics.HLP", file);
    caller.Type("\r");
    ShowExtraHelp();
    // Twenty names or more may use up to ten columns: 21 items of full
    // width 14 fit four to a row.
    const std::string text = caller.Screen();
    // 21 names in four columns need six rows: the first row holds 1, 7, 13 and 19, and the fourth
    // ends at 16 because there is no number 22.
    EXPECT_NE(text.find("\n    1      T20      7      T14      13      T8      19      T2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n    4      T17      10     T11      16      T5\n"), std::string::npos) << text;
}

} // namespace
} // namespace qel
