#include "frame/run_mode.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

struct ModeCase {
    std::vector<std::string> arguments;
    RunMode mode;
};

TEST(RunMode, FirstKeywordInFixedOrderWins)
{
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

} // namespace
} // namespace qel
