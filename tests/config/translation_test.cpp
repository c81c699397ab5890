#include "config/translation.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "config/resource.h"
#include "terminal/output_colors.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

TranslationTable Parse(std::string_view text, std::vector<String>* errorsOut = nullptr)
{
    std::vector<String> errors;
    TranslationTable table = ParseTranslationText(text, errors);
    if (errorsOut)
        *errorsOut = errors;
    return table;
}

TEST(Translation, ReplacesAnywhereFirstEntryWinsNoRetranslation)
{
    TranslationTable table = Parse("\"Credits\" \"Gold\"\n"
                                   "\"Credits\" \"Silver\"\n"
                                   "; a comment\n"
                                   "\"Gold\" \"Lead\"\n"
                                   "\"ab\" \"abab\"\r\n");
    EXPECT_EQ(table.Translate("You have 5 Credits"), "You have 5 Gold");
    EXPECT_EQ(table.Translate("NoCreditsHere"), "NoGoldHere");
    EXPECT_EQ(table.Translate("credits"), "credits");
    // Inserted text is not looked at again.
    EXPECT_EQ(table.Translate("ab-ab"), "abab-abab");
    EXPECT_EQ(table.Translate("Gold"), "Lead");
}

TEST(Translation, BadLinesAreCountedWithoutComments)
{
    std::vector<String> errors;
    Parse("; heading\n"
          "\"a\" \"b\"\n"
          "\n"
          "\"only one\"\n"
          "; more\n"
          "\"x\" (\"y\" \"z\")\n"
          "\"a\" \"b\" \"c\"\n",
          &errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Error in translation file:  line 2 does not have two items on it.\n");
    EXPECT_EQ(errors[1], "Error in translation file:  line 3 needs to have two strings.\n");
    EXPECT_EQ(errors[2], "Error in translation file:  line 4 does not have two items on it.\n");
}

TEST(Translation, TabsSeparateAndControlBytesAreReported)
{
    std::vector<String> errors;
    TranslationTable table = Parse("\"Credits\"\t\"Gold\"\n"
                                   "\"a\"\x01\"b\"\n",
                                   &errors);
    EXPECT_EQ(table.Translate("5 Credits"), "5 Gold");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Error in translation file:  line 2 does not have two items on it.\n");
}

TEST(Translation, HookRules)
{
    TheTranslationTable() = Parse("\"Credits\" \"Gold\"\n\"ok\" \"fine\"\n");
    EXPECT_EQ(TranslateForOutput("\\Credits menu"), "Credits menu");
    EXPECT_EQ(TranslateForOutput("ok"), "ok");
    EXPECT_EQ(TranslateForOutput("ok!"), "fine!");
    EXPECT_EQ(TranslateForOutput("By @A, 5 Credits"), "By Orlin Vask, 5 Gold");
    TheTranslationTable().Clear();
}

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/qel-translation-XXXXXX";
        path_ = mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempDir()
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

private:
    std::string path_;
    std::filesystem::path previous_;
};

TEST(LoadTranslation, FileHookBracketsAndColours)
{
    TempDir dir;
    dir.Write("words.txt", "\"Credits\" \"Gold\"\n\"bad\"\n");
    ResetResources();
    LoadResourceText("Output.TranslationFile \"WORDS.TXT\"\n"
                     "Output.Number.Color 14\n"
                     "Output.LeftBracket \"{\"\n");
    test::ScriptedCaller caller;
    TheOutputColors() = OutputColors{};
    LoadTranslationAndColors();
    Caller() << "5 Credits\n";
    EXPECT_EQ(caller.SentText(), "5 Gold\n");
    EXPECT_NE(caller.ShownText().find("line 2 does not have two items"), std::string::npos);
    EXPECT_EQ(NumberColor(), ColorPair(14, kKeepBackground));
    EXPECT_EQ(BracketColor(), ColorPair(9, kKeepBackground));
    EXPECT_EQ(TheOutputColors().menuLeftBracket, '{');
    EXPECT_EQ(TheOutputColors().menuRightBracket, ']');
    SetTranslationHook(nullptr);
    TheTranslationTable().Clear();
    TheOutputColors() = OutputColors{};
    ResetResources();
}

TEST(LoadTranslation, WithoutAFileNothingIsTranslated)
{
    TempDir dir;
    ResetResources();
    SetTranslationHook(nullptr);
    test::ScriptedCaller caller;
    LoadTranslationAndColors();
    EXPECT_FALSE(HasTranslationHook());
    Caller() << "By @A\n";
    EXPECT_EQ(caller.SentText(), "By @A\n");
    TheOutputColors() = OutputColors{};
    ResetResources();
}

} // namespace
} // namespace qel
