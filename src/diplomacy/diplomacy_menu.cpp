// The diplomacy menu: a table of treaty proposals, breaking and the
// relations listing, each switched by its resource flag.
#include <optional>

#include "config/resource.h"
#include "config/settings.h"
#include "diplomacy/diplomacy.h"
#include "screens/menu.h"
#include "terminal/caller.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// Negative, so neither item can equal a treaty type, which ProposeTreaty takes as 1 to 7;
// RunAction tells them apart by value alone.
constexpr int kBreakItem = -2;
constexpr int kViewItem = -3;

struct Entry {
    char key;
    const char* label;
    std::optional<Setting> flag;  // none: always offered
    int action;        // a treaty type to propose, or one of the items above
};

// The key doubles as the id the menu returns, so keys must stay unique: DiplomacyMenu runs each
// entry whose key matches.
constexpr Entry kEntries[] = {
    {'1', "Neutrality/Peace Treaty", Setting::TreatyNeutrality, TreatyKind::Neutrality},
    {'2', "Free Trade Agreement", Setting::TreatyFreeTrade, TreatyKind::FreeTrade},
    {'3', "Minor Alliance Pact", Setting::TreatyMinorAlliance, TreatyKind::MinorAlliance},
    {'4', "Armed Defense Pact", Setting::TreatyArmedDefense, TreatyKind::ArmedDefense},
    {'5', "Cruiser Protection Plan", Setting::TreatyCruiserDefense, TreatyKind::CruiserProtection},
    {'6', "Total Defense Pact", Setting::TreatyTotalDefense, TreatyKind::TotalDefense},
    {'7', "Break Treaty", Setting::TreatyBreak, kBreakItem},
    {'8', "View Relations", std::nullopt, kViewItem},
    {'9', "Propose Other Treaty", Setting::TreatyCustom, TreatyKind::Custom},
};

const MenuColors kDiplomacyColors{14, 2, 2, 14, 10, 13, 13, 7, 7, 7};

// The resource is looked up on each call, so a changed flag takes effect the next time the menu is
// built.
bool Offered(const Entry& entry) { return !entry.flag || Resource(*entry.flag).AsBool(); }

int ChooseAction()
{
    Menu menu("Diplomacy", "Diplomacy", kDiplomacyColors);
    menu.SetPromptHook([] {
        Caller() << NormalColor << "What would you like to do?  ";
        return 0;
    });
    for (const Entry& entry : kEntries)
        if (Offered(entry))
            menu.AddItem(entry.label, entry.key, entry.key);
    return menu.Run(MenuDisplay::Full);
}

// Whatever is not one of the two item constants goes to ProposeTreaty as a treaty type, so a new
// item of another sort needs its own branch here.
void RunAction(Empire& empire, int action, OutputStream& out)
{
    if (action == kBreakItem)
        BreakTreaty(empire, out);
    else if (action == kViewItem)
        ViewRelations(empire, EmpireSet{}, out);
    else
        ProposeTreaty(empire, action, out);
}

} // namespace

void DiplomacyMenu(Empire& empire, OutputStream& out)
{
    for (;;) {
        // What other nodes did meanwhile is read before every choice.
        ProcessDiplomacy(empire, out);
        const int id = ChooseAction();
        if (id == kMenuQuit)
            return;
        // Turns the key back into its action: '7' finds the Break Treaty entry and passes on
        // kBreakItem, while '9' passes on TreatyKind::Custom, not 9. An id that matches no entry
        // runs nothing, and the loop asks again.
        for (const Entry& entry : kEntries)
            if (entry.key == id)
                RunAction(empire, entry.action, out);
    }
}

} // namespace qel
