/*
 * Checks how default help texts reach a game directory from an ordered list of source directories.
 * Each copying test works from inside "game", with "installed" and "tree" beside it as possible
 * sources. The source list outlives a call, so the fixture empties it after each test.
 * CopyDefaultTexts returns the number of texts it copied.
 */
#include "sysop/default_texts.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "sysop/temp_game.h"

namespace qel {
namespace {

class DefaultTextsTest : public ::testing::Test {
protected:
    DefaultTextsTest()
    {
        (void)MakeDirectories("installed/Text");
        (void)MakeDirectories("tree/Text");
        (void)MakeDirectories("game");
    }
    // Without this the sources would carry over, and the test that copies before setting any
    // source would depend on test order.
    ~DefaultTextsTest() override { SetDefaultTextSources({}); }

    test::TempGame temp;
};

TEST_F(DefaultTextsTest, CopiesFromTheFirstSourceThatHasTheText)
{
    temp.Write("installed/Text/Topics.HLP", "#key a\nfrom share\n#end\n");
    // Taken before the move into "game", because the sources must still resolve from there.
    const std::string here = std::filesystem::current_path().string();
    SetDefaultTextSources({here + "/missing", here + "/installed", here + "/tree"});
    temp.Write("tree/Text/Topics.HLP", "#key a\nfrom the tree\n#end\n");
    std::filesystem::current_path("game");
    EXPECT_EQ(CopyDefaultTexts(), 1);
    EXPECT_EQ(temp.Read("Text/Topics.HLP"), "#key a\nfrom share\n#end\n");
    EXPECT_EQ(CopyDefaultTexts(), 0) << "a second reset finds the text there";
}

TEST_F(DefaultTextsTest, TheSysopsOwnTextIsNeverOverwrittenWhateverItsCase)
{
    temp.Write("tree/Text/Topics.HLP", "default");
    SetDefaultTextSources({std::filesystem::current_path().string() + "/tree"});
    std::filesystem::current_path("game");
    (void)MakeDirectories("text");
    // Directory and file both differ in case from Text/Topics.HLP, yet they count as that text, so
    // nothing is copied.
    temp.Write("text/topics.hlp", "the sysop's own");
    EXPECT_EQ(CopyDefaultTexts(), 0);
    EXPECT_EQ(temp.Read("text/topics.hlp"), "the sysop's own");
    EXPECT_FALSE(temp.Exists("Text"));
}

TEST_F(DefaultTextsTest, NothingIsCopiedWithoutASourceThatHasIt)
{
    std::filesystem::current_path("game");
    EXPECT_EQ(CopyDefaultTexts(), 0);
    SetDefaultTextSources({"/nonexistent/qel"});
    EXPECT_EQ(CopyDefaultTexts(), 0);
    EXPECT_FALSE(temp.Exists("Text"));
}

TEST(ProgramTextSources, ABuildThatIsNotInstalledPrefersTheSourceTree)
{
    // The test binary is not the installed program.
    EXPECT_EQ(ProgramTextSources(), (std::vector<std::string>{QEL_SAMPLE_DIR, QEL_SHARE_DIR}));
}

} // namespace
} // namespace qel
