/*
 * Checks how the command line is read: which run mode the arguments choose, whether the option
 * list or the usage text is asked for, and which directory follows the export keyword. It also
 * checks the crontab line built from two paths, and that the usage text carries that same line.
 * Each function is called directly with a plain argument list.
 */
#include "frame/run_mode.h"

#include <gtest/gtest.h>

#include "frame/usage.h"

namespace qel {
namespace {

struct ModeCase {
    std::vector<std::string> arguments;
    RunMode mode;
};

TEST(RunMode, FirstKeywordInFixedOrderWins)
{
    // Position does not count: of Maintenance, Userlist and Sysop, given in that order, Sysop
    // wins. Case is ignored, but a word must match whole and without a leading dash or slash, so
    // Resetting falls back to Visit.
    const ModeCase cases[] = {
        {{}, RunMode::Visit},
        {{"reset"}, RunMode::Reset},
        {{"USERLIST"}, RunMode::Userlist},
        {{"-N2", "Maintenance"}, RunMode::Maintenance},
        {{"edit"}, RunMode::Sysop},
        {{"Maintenance", "Userlist", "Sysop"}, RunMode::Sysop},
        {{"userlist", "RESET"}, RunMode::Reset},
        {{"-Reset"}, RunMode::Visit},
        {{"/Sysop"}, RunMode::Visit},
        {{"Resetting"}, RunMode::Visit},
        {{"export", "web"}, RunMode::Export},
        {{"Export", "web", "Maintenance"}, RunMode::Maintenance},
        {{"-Export"}, RunMode::Visit},
    };
    for (const ModeCase& c : cases)
        EXPECT_EQ(ChooseRunMode(c.arguments), c.mode);
}

TEST(RunMode, OptionListOnlyAsFirstArgument)
{
    EXPECT_TRUE(AsksForOptionList({"/?"}));
    EXPECT_FALSE(AsksForOptionList({"Reset", "/?"}));
    EXPECT_FALSE(AsksForOptionList({}));
    EXPECT_TRUE(HasKeyword({"-x", "help"}, "HELP"));
    EXPECT_TRUE(HasKeyword({"createinstructions"}, "CreateINSTRUCTIONS"));
}

TEST(RunMode, ExportDirectoryIsTheArgumentAfterTheKeyword)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string directory;
    };
    // An argument that starts with a dash is not taken as the directory, so Export followed by -N2
    // gives an empty string. A leading slash is accepted, since it begins an absolute path.
    const Case cases[] = {
        {{"Export", "web"}, "web"},
        {{"-N2", "EXPORT", "/var/www/qel"}, "/var/www/qel"},
        {{"Export"}, ""},
        {{"Export", "-N2"}, ""},
        {{"web", "Export"}, ""},
        {{"/Export", "web"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportDirectory(c.arguments), c.directory) << c.arguments.size();
}

TEST(Usage, LongAndShortHelpAnywhereButNothingLikeThem)
{
    // Unlike the keywords, both spellings must match in case as well as in full.
    EXPECT_TRUE(AsksForUsage({"--help"}));
    EXPECT_TRUE(AsksForUsage({"Reset", "-h"}));
    EXPECT_FALSE(AsksForUsage({"-H3"}));
    EXPECT_FALSE(AsksForUsage({"-help"}));
    EXPECT_FALSE(AsksForUsage({"/?"}));
    EXPECT_FALSE(AsksForUsage({"HELP"}));
    EXPECT_FALSE(AsksForUsage({}));
}

// Under cron's PATH a bare "qel" is not found; the line goes to the game's
// directory and names the program, each as one shell word whatever it is
// called.
TEST(Usage, TheCronLineNamesTheGameDirectoryAndTheProgramByItsFullPath)
{
    struct Case {
        const char* directory;
        const char* program;
        const char* line;
    };
    // Paths with a space, an apostrophe, a dollar sign or a semicolon are put in single quotes;
    // plain ones stay bare. The shell allows no apostrophe inside single quotes, so the quotes are
    // closed, an escaped apostrophe is added, and they are opened again.
    const Case cases[] = {
        {"/srv/qel", "/usr/local/bin/qel", "0 * * * *  cd /srv/qel && /usr/local/bin/qel Maintenance >/dev/null 2>&1"},
        {"/home/sysop/games/qel", "/home/sysop/my bbs/qel",
         "0 * * * *  cd /home/sysop/games/qel && '/home/sysop/my bbs/qel' Maintenance >/dev/null 2>&1"},
        {"/srv/bbs's game", "/opt/it's/qel",
         "0 * * * *  cd '/srv/bbs'\\''s game' && '/opt/it'\\''s/qel' Maintenance >/dev/null 2>&1"},
        {"/srv/$HOME;rm", "/usr/bin/qel", "0 * * * *  cd '/srv/$HOME;rm' && /usr/bin/qel Maintenance >/dev/null 2>&1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CronLine(c.directory, c.program), c.line);
        EXPECT_NE(UsageText(c.directory, c.program).find(std::string("\n  ") + c.line + "\n"), std::string::npos)
            << c.program;
    }
}

} // namespace
} // namespace qel
