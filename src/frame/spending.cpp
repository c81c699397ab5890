/*
 * Runs the spending loop: ChooseItem builds the menu for the current side and waits for a choice,
 * then Act carries it out, passing ids it has no case for to Trade. The two work on one Spending
 * record, which carries the side and the redraw flag from one round to the next. The loop ends
 * when Act returns false or the empire is no longer alive.
 */
#include "frame/spending.h"

#include <string>

#include "config/resource.h"
#include "config/settings.h"
#include "economy/bank.h"
#include "economy/planet_menus.h"
#include "economy/spending_prices.h"
#include "economy/spending_trade.h"
#include "empire/report_text.h"
#include "frame/operations_menu.h"
#include "screens/menu.h"
#include "screens/score_table.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

// These ids share one number space with the item ids such as kBuyPlanets: a trade item numbered 20
// to 24 would be taken by a case in Act and never reach Trade.
enum SpendingId : int {
    kHeading = 0,
    kSell = 20,
    kBuy = 21,
    kOperations = 22,
    kBank = 23,
    kQuit = 24,
};

enum class Side { Buying, Selling };

const MenuColors kBuyingColors{14, 8, 7, 15, 7, 11, 10, 7, 7, 7};
const MenuColors kSellingColors{14, 8, 7, 15, 7, 11, 10, 7, 7, 7};

// SpendingStep fills the first five members by position, so their order matters. The references
// make trades act on the caller's own empire, while the prices are a copy that trades leave alone.
struct Spending {
    Empire& empire;
    Player& player;
    EconomyContext& context;
    OutputStream& out;
    SpendingPrices prices;
    Side side = Side::Buying;
    bool redraw = true;  // the next menu is drawn in full
};

bool EnterStays(const Player& player) { return player.Preference(PlayerPreference::EnterStaysInSpending); }

void AddHeading(Menu& menu)
{
    if (MenuItem* item = menu.AddItem("Item", '\0', kHeading)) {
        (void)item->AddTextValue("Price");
        (void)item->AddTextValue("Owned");
    }
}

void AddUnit(Menu& menu, const SpendingUnit& unit, char key, std::int64_t price, const Empire& e)
{
    // The count is a pointer to member, which lets one function read the owned number of whichever
    // unit it is given.
    if (MenuItem* item = menu.AddItem(unit.label, key, unit.item)) {
        (void)item->AddNumberValue(price);
        (void)item->AddNumberValue(e.*unit.count);
    }
}

// Holds for one digit only: item 6 gives '6', but item 10 would give ':'.
char ItemKey(int item) { return static_cast<char>('0' + item); }

void AddPlanets(Menu& menu, const char* label, std::int64_t price, const Empire& e)
{
    if (MenuItem* item = menu.AddItem(label, ItemKey(kBuyPlanets), kBuyPlanets)) {
        (void)item->AddNumberValue(price);
        (void)item->AddNumberValue(e.TotalPlanets());
    }
}

void AddBuyingItems(Menu& menu, const Spending& s)
{
    // With the setting off, units other than covert agents still show price and count but get '\0'
    // for a key. The command ship and planets keep their keys either way.
    const bool military = Resource(Setting::SpendingMilitary).AsBool();
    for (const SpendingUnit& unit : SpendingUnits()) {
        const bool choosable = military || unit.item == kBuyCovertAgents;
        AddUnit(menu, unit, choosable ? ItemKey(unit.item) : '\0', s.prices.Buy(unit.item), s.empire);
        // The command ship and the planets are not units of the table; they are slipped in right
        // after the generals, and a table without generals would show neither.
        if (unit.item != kBuyGenerals)
            continue;
        if (MenuItem* ship = menu.AddItem("Command Ship", ItemKey(kBuyCommandShip), kBuyCommandShip)) {
            (void)ship->AddNumberValue(s.prices.Buy(kBuyCommandShip));
            (void)ship->AddTextValue(std::to_string(s.empire.commandShip) + "%");
        }
        AddPlanets(menu, "Colonize Planets", s.prices.Buy(kBuyPlanets), s.empire);
    }
    menu.AddItem("Sell", 'S', kSell);
    menu.AddItem("Operations", '*', kOperations);
    menu.AddItem("", 'V', kBank);
    // With this preference kMenuQuit stays in the step while input can come, so the ruler needs an
    // entry of its own to leave.
    if (EnterStays(s.player))
        menu.AddItem("Quit", 'Q', kQuit);
}

void AddSellingItems(Menu& menu, const Spending& s)
{
    for (const SpendingUnit& unit : SpendingUnits()) {
        AddUnit(menu, unit, ItemKey(unit.item), s.prices.Sell(unit.item), s.empire);
        if (unit.item == kBuyGenerals)
            AddPlanets(menu, "Release Planets", s.prices.Sell(kBuyPlanets), s.empire);
    }
    menu.AddItem("Buy", 'B', kBuy);
    menu.AddItem("Operations", '*', kOperations);
    menu.AddItem("", 'V', kBank);
}

void WriteFunds(const Empire& e, OutputStream& out)
{
    Highlight(out << "You have ", e.money.Value()) << " credits, and ";
    // One turn more than those used is taken off: with 10 per period and 3 used, the line says 6.
    Highlight(out, std::int64_t{e.turnsPerPeriod} - e.turnsUsedToday - 1) << " turns.\n";
}

int ChooseItem(Spending& s)
{
    const bool selling = s.side == Side::Selling;
    Menu menu(selling ? "Selling" : "Buying", selling ? "Selling" : "Government Spending",
              selling ? kSellingColors : kBuyingColors);
    AddHeading(menu);
    if (selling)
        AddSellingItems(menu, s);
    else
        AddBuyingItems(menu, s);
    // Capturing s by reference is sound because the menu lives and runs within this call.
    menu.SetPromptHook([&s, selling] {
        WriteFunds(s.empire, s.out);
        if (!selling)
            return 1;
        Highlight(s.out, "SELL") << " which item?  ";
        return 0;
    });
    // A pending redraw overrides the ruler's wish for short menus. The flag is cleared before the
    // action, so that Act or Trade can set it for the next round.
    const bool full = s.redraw || !s.player.Preference(PlayerPreference::ShortMenus);
    s.redraw = false;
    return menu.Run(full ? MenuDisplay::Full : MenuDisplay::Heading);
}

void Trade(Spending& s, int item)
{
    // The command ship and the planets are picked out before the unit lookup because they have
    // trade functions of their own. A command ship on the selling side, or an id the lookup does
    // not find, does nothing.
    if (item == kBuyCommandShip) {
        if (s.side == Side::Buying)
            BuildCommandShip(s.empire, s.prices.Buy(item), s.out);
        return;
    }
    if (item == kBuyPlanets) {
        if (s.side == Side::Buying)
            BuyPlanets(s.empire, s.player, s.context, s.prices.Buy(item), s.out);
        else
            ReleasePlanets(s.empire, s.player, s.context, s.out);
        s.redraw = true;
        return;
    }
    const SpendingUnit* unit = FindSpendingUnit(item);
    if (!unit)
        return;
    if (s.side == Side::Buying)
        BuyUnits(s.empire, *unit, s.prices.Buy(item), s.out);
    else
        SellUnits(s.empire, *unit, s.prices.Sell(item), s.out);
}

// Acts on the chosen id; false when the step is over.
bool Act(Spending& s, int id)
{
    switch (id) {
    case kMenuQuit:
        // Quitting the selling menu leads back to buying, not out of the step.
        if (s.side == Side::Selling) {
            s.side = Side::Buying;
            s.redraw = true;
            return true;
        }
        // Without any input to come, staying would ask for ever.
        return EnterStays(s.player) && !Keys().Disabled();
    case kQuit: return false;
    case kSell:
    case kBuy:
        s.side = id == kSell ? Side::Selling : Side::Buying;
        s.redraw = true;
        return true;
    case kOperations:
        OperationsMenu(s.empire, s.player, s.context, s.out);
        s.redraw = true;
        return true;
    case kBank:
        VisitBank(s.empire, s.context.bank, s.out);
        s.redraw = true;
        return true;
    default: Trade(s, id); return true;
    }
}

} // namespace

void SpendingStep(Empire& empire, Player& player, EconomyContext& context, OutputStream& out)
{
    Spending spending{empire, player, context, out, PricesFor(empire, context.economy.inflation)};
    // The empire is tested only after an action, so the menu appears at least once.
    while (Act(spending, ChooseItem(spending)) && EmpireAlive(empire)) {
    }
}

} // namespace qel
