/*
 * Offers the ruler the empire's services from a single table, in which each row joins a key and
 * label to a test of whether it shows and a function that runs it. Each pass builds the menu
 * afresh from the rows whose test passes, so entries come and go as the empire changes. The key
 * chosen is looked up in the same table, and a false from its function ends the menu.
 */
#include "frame/operations_menu.h"

#include "config/resource.h"
#include "config/settings.h"
#include "economy/bank.h"
#include "economy/lottery.h"
#include "economy/preferences.h"
#include "economy/rates.h"
#include "covert/covert_menu.h"
#include "diplomacy/diplomacy.h"
#include "diplomacy/treaty_queries.h"
#include "economy/advisors.h"
#include "empire/status_display.h"
#include "galaxy/empire_removal.h"
#include "messages/messages.h"
#include "trading/trading.h"
#include "screens/help.h"
#include "screens/menu.h"
#include "galaxy/rankings.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "terminal/text_file.h"

namespace qel {

namespace {

// Gives the actions one common signature, whatever each of them needs. It holds references only,
// so it must not outlive the OperationsMenu call that fills it.
struct Services {
    Empire& empire;
    Player& player;
    EconomyContext& context;
    OutputStream& out;
};

// What an entry does; false leaves the menu.
using Action = bool (*)(Services&);
using Presence = bool (*)(const Empire&);

// Fills the test column for rows without a condition, so that ChooseOperation can call the test
// without checking for null.
bool Always(const Empire&) { return true; }
bool HasSupplyPlanets(const Empire& e) { return e.Count(kSupply) > 0; }
bool LotteryOn(const Empire&) { return Resource(Setting::Lottery).AsBool(); }

bool Bank(Services& s)
{
    VisitBank(s.empire, s.context.bank, s.out);
    return true;
}

bool Status(Services& s)
{
    ShowStatus(s.empire, StatusView::Private, s.out);
    return true;
}

bool Tickets(Services& s)
{
    BuyTickets(s.empire, s.context.galaxy, s.out);
    return true;
}

// The result of sending is dropped: the ruler returns to the menu either way.
bool Communications(Services& s)
{
    (void)SendMessage(s.empire.empireNumber, s.empire.Name());
    return true;
}

bool Diplomacy(Services& s)
{
    DiplomacyMenu(s.empire, s.out);
    return true;
}

bool Advisors(Services& s)
{
    VisitAdvisors(s.empire, s.out);
    return true;
}

bool Covert(Services& s)
{
    CovertMenu(s.empire, s.out);
    return true;
}

bool HasAgents(const Empire& e) { return e.covertAgents > 0; }

bool Trading(Services& s)
{
    TradingMenu(s.empire, s.player, s.out);
    return true;
}

bool MessagesOn(const Empire&) { return MessagesEnabled(); }
// A negative year hides trading even where it is enabled; year 0 already shows it.
bool TradingOn(const Empire& e) { return e.year >= 0 && TradingEnabled(); }
bool DiplomacyOn(const Empire&) { return DiplomacyEnabled(); }

bool Scores(Services&)
{
    ShowScores();
    return true;
}

bool Rates(Services& s)
{
    TaxAndDraft(s.empire, s.out);
    return true;
}

bool Supply(Services& s)
{
    SupplyProduction(s.empire, s.out);
    return true;
}

bool Preferences(Services& s)
{
    PlayerPreferences(s.player, s.out);
    return true;
}

bool Instructions(Services&)
{
    (void)ShowTextFile("Text/Player.MSG");
    return true;
}

bool Help(Services&)
{
    ShowExtraHelp();
    return true;
}

bool Abdicate(Services& s)
{
    if (!AskYesNo("Are you sure you wish to abdicate", Enter::MeansNo))
        return true;
    // The empire is gone after this, so the false is needed: another pass would test and serve a
    // removed empire.
    RemoveEmpireFromGame(s.empire);
    return false;
}

struct Entry {
    char key;
    const char* label;
    Presence present;
    Action run;
};

// Rows appear in the order they are added here. Keys must differ from each other and from
// kMenuQuit, since the key is also the id by which the choice is found again.
constexpr Entry kEntries[] = {
    {'2', "Visit the Bank", Always, Bank},
    {'3', "Covert Operations", HasAgents, Covert},
    {'4', "Trading", TradingOn, Trading},
    {'5', "Display Status", Always, Status},
    {'6', "Communications", MessagesOn, Communications},
    {'7', "Buy Super Lottery Tickets", LotteryOn, Tickets},
    {'8', "See Scores", Always, Scores},
    {'9', "Diplomacy", DiplomacyOn, Diplomacy},
    {'A', "Visit Advisors", Always, Advisors},
    {'T', "Tax & Draft Rates", Always, Rates},
    {'S', "Supply Planet Production", HasSupplyPlanets, Supply},
    {'P', "Preferences", Always, Preferences},
    {'I', "Instructions File", Always, Instructions},
    {'H', "More Help", Always, Help},
    {'^', "Abdicate", Always, Abdicate},
};

const MenuColors kOperationsColors{14, 8, 7, 15, 7, 7, 7, 7, 7, 7};

int ChooseOperation(const Empire& e)
{
    Menu menu("Operations", "Operations Menu", kOperationsColors);
    menu.SetMaxColumns(2);
    for (const Entry& entry : kEntries)
        if (entry.present(e))
            menu.AddItem(entry.label, entry.key, entry.key);
    return menu.Run(MenuDisplay::Full);
}

} // namespace

void OperationsMenu(Empire& empire, Player& player, EconomyContext& context, OutputStream& out)
{
    Services services{empire, player, context, out};
    for (;;) {
        const int id = ChooseOperation(empire);
        if (id == kMenuQuit)
            return;
        // The scan goes on after a match, so two rows sharing a key would both run.
        for (const Entry& entry : kEntries)
            if (entry.key == id && !entry.run(services))
                return;
    }
}

} // namespace qel
