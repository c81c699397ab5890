#include "frame/operations_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/economy_context.h"
#include "sysop/editor_fixture.h"
#include "terminal/caller.h"

namespace qel {
namespace {

using OperationsMenuTest = test::EditorTest;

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
        GalaxyEconomy economy;
        economy.empires = &Empires();
        EconomyContext context{Galaxy(), economy, BankTermsOf(Galaxy(), System())};
        Player player(0);
        caller.TakeSent();
        caller.Type("\r");
        OperationsMenu(empire, player, context, Caller());
        CloseGalaxy();
        EXPECT_EQ(caller.SentText().find(c.item) != std::string::npos, c.offered)
            << c.item << " " << c.agents << " " << c.year << " " << c.supplyPlanets << "\n"
            << caller.SentText();
    }
}

// The menu is laid out in two columns.
TEST_F(OperationsMenuTest, TheMenuHasTwoColumns)
{
    ASSERT_GT(OpenGalaxy(), 0);
    Empire& empire = Empires()[0];
    GalaxyEconomy economy;
    economy.empires = &Empires();
    EconomyContext context{Galaxy(), economy, BankTermsOf(Galaxy(), System())};
    Player player(0);
    caller.TakeSent();
    caller.Type("\r");
    OperationsMenu(empire, player, context, Caller());
    CloseGalaxy();
    const std::string text = caller.SentText();
    const std::size_t at = text.find("Visit the Bank");
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t begin = text.rfind('\n', at) + 1;
    const std::string row = text.substr(begin, text.find('\n', at) - begin);
    EXPECT_EQ(std::count(row.begin(), row.end(), '<'), 2) << row;
}

} // namespace
} // namespace qel
