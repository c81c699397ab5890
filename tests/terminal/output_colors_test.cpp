/*
 * Loads a translation file and output colours named by resource settings, then checks them by
 * sending text to a scripted caller. Resources, colours, the translation table and its hook
 * outlive a single test, so both tests reset what they touch. Each one works in its own temporary
 * directory, so the only file to be found there is one it wrote.
 */
#include "terminal/output_colors.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "config/resource.h"
#include "config/translation.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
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
    // The setting spells the name in capitals, yet words.txt must be found.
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
    // Only the number colour and the left bracket were set, so the bracket colour and the right
    // bracket keep their defaults.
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
