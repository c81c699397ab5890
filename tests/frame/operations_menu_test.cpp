#include "frame/operations_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/economy_context.h"
#include "sysop/editor_fixture.h"
#include "terminal/caller.h"

namespace qel {
namespace {

class OperationsMenuTest : public test::EditorTest {
protected:
    // Opens the menu for Alpha (player 0), quits it at once and returns
    // what the caller read.
    std::string ShowFor(Empire& empire)
    {
        GalaxyEconomy economy;
        economy.empires = &Empires();
        EconomyContext context{Galaxy(), economy, BankTermsOf(Galaxy(), System())};
        Player player(0);
        caller.TakeSent();
        caller.Type("\r");
        OperationsMenu(empire, player, context, Caller());
        return caller.SentText();
    }
};

// Some items are offered only when the empire can use them: covert
// operations with at least one agent, trading from year 0 on, supply
// production with at least one supply planet.
TEST_F(OperationsMenuTest, ItemsAreOfferedWhenTheEmpireCanUseThem)
{
    const struct {
        const char* item;
        int agents;
        int year;
        int supplyPlanets;
        bool offered;
    } cases[] = {
        {"Covert Operations", 1, 0, 0, true},
        {"Covert Operations", 0, 0, 0, false},
        {"Trading", 0, 0, 0, true},
        {"Trading", 0, -1, 0, false},
        {"Supply Planet Production", 0, 0, 1, true},
        {"Supply Planet Production", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        ASSERT_GT(OpenGalaxy(), 0);
        Empire& empire = Empires()[0];
        empire.covertAgents = c.agents;
        empire.year = static_cast<std::int16_t>(c.year);
        empire.Planets(kSupply).count = c.supplyPlanets;
        const std::string text = ShowFor(empire);
        CloseGalaxy();
        EXPECT_EQ(text.find(c.item) != std::string::npos, c.offered)
            << c.item << " " << c.agents << " " << c.year << " " << c.supplyPlanets << "\n"
            << text;
    }
}

// The menu is laid out in two columns.
TEST_F(OperationsMenuTest, TheMenuHasTwoColumns)
{
    ASSERT_GT(OpenGalaxy(), 0);
    const std::string text = ShowFor(Empires()[0]);
    CloseGalaxy();
    const std::size_t at = text.find("Visit the Bank");
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t begin = text.rfind('\n', at) + 1;
    const std::string row = text.substr(begin, text.find('\n', at) - begin);
    EXPECT_EQ(std::count(row.begin(), row.end(), '<'), 2) << row;
}

} // namespace
} // namespace qel
