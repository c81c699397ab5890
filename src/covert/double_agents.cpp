/*
 * Lets a ruler deal with agents that other empires have bribed. A bribe is a bit in the holder's
 * BribedAgents set, at the slot of the empire betrayed, so the code scans all empires to find or
 * count the links. DoubleAgents first drops links that exceed the agent count, then by chance
 * opens Alert, where one paid answer removes links, kills all agents or turns a link around.
 */
#include "covert/double_agents.h"

#include <vector>

#include "covert/covert_rules.h"
#include "covert/covert_text.h"
#include "economy/bank.h"
#include "empire/empire_table.h"
#include "screens/menu.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/galaxy/system_record.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/prompts.h"
#include "terminal/random.h"
#include "terminal/text_file.h"

namespace qel {

namespace {

// The three answers must stay numbered 1 to 3 without gaps: the ids index prices and texts in
// Alert and also form the hot keys.
constexpr int kFind = 1;
constexpr int kEliminate = 2;
constexpr int kBribe = 3;
constexpr int kBank = 80;
constexpr int kIgnore = 99;
constexpr MenuColors kAlertColors{14, 5, 5, 14, 7, 15, 7, 7, 7, 7};

// The link is stored with the holder, so the betrayed empire's own record shows nothing of it.
bool HoldsAgentIn(const Empire& holder, const Empire& empire)
{
    return holder.InUse() && InCovertSet(holder, CovertSet::BribedAgents, empire.empireNumber);
}

// The slots, in order, holding a bribed agent in `empire`, each kept with
// chance 2 in 3.
std::vector<int> FoundHolders(const Empire& empire)
{
    std::vector<int> found;
    for (const Empire& x : Empires())
        if (HoldsAgentIn(x, empire) && Rnd(3) != 0)
            found.push_back(x.empireNumber);
    return found;
}

Empire& SlotEmpire(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }

// Found agents lose their link but stay in the ruler's count, so they serve on as ordinary agents.
// The search can miss some or all of the links, and the price is paid either way.
void FindSpies(Empire& e, OutputStream& out)
{
    const std::vector<int> found = FoundHolders(e);
    for (int slot : found)
        RemoveFromCovertSet(SlotEmpire(slot), CovertSet::BribedAgents, e.empireNumber);
    for (int slot : found)
        out << "You found an agent from " << EmpireName(SlotEmpire(slot)) << ".\n";
    out << "You found a total of " << ColorPair{9} << static_cast<int>(found.size()) << NormalColor
        << (found.size() == 1 ? " double-spy.\n" : " double-spies.\n");
}

// The one answer that is sure to clear each link, at the cost of the ruler's whole force, loyal
// agents included.
int EliminateSpies(Empire& e, OutputStream& out)
{
    int killed = 0;
    for (Empire& x : Empires()) {
        if (!HoldsAgentIn(x, e))
            continue;
        RemoveFromCovertSet(x, CovertSet::BribedAgents, e.empireNumber);
        ++killed;
    }
    e.covertAgents = 0;
    out << "You killed " << kNumberColor << killed << NormalColor << (killed == 1 ? " double-spy" : " double-spies")
        << ".\n";
    return killed;
}

void BribeBack(Empire& e, OutputStream& out)
{
    const std::vector<int> candidates = FoundHolders(e);
    const int c = static_cast<int>(candidates.size());
    // Guarded so that Rnd is not asked for a draw from nothing when no holder was found.
    const int p = c > 0 ? Rnd(c) : 0;
    if (c == 0)
        return;
    Empire& x = SlotEmpire(candidates[static_cast<std::size_t>(p)]);
    // The link is turned around: x loses its agent in this empire, and this empire gains one in x.
    // Neither agent count changes.
    RemoveFromCovertSet(x, CovertSet::BribedAgents, e.empireNumber);
    AddToCovertSet(e, CovertSet::BribedAgents, x.empireNumber);
    out << "You hired an agent from " << EmpireName(x) << ".\n";
}

// The alert menu until one of its answers ends it.
void Alert(Empire& e, OutputStream& out)
{
    for (;;) {
        const std::int64_t a = e.covertAgents;
        // Indexed by answer id, with entry 0 unused. For 20 agents the prices are 8600 to find,
        // 120 to eliminate and 20740 to bribe. The 64-bit count keeps the products from
        // overflowing.
        const std::int64_t prices[] = {0, a * 430, a + 100, a * 1'037};
        Menu menu("DoubleSpy", "ALERT!  Double Agents", kAlertColors);
        const char* texts[] = {"", "Find a double-spy", "Eliminate all spies", "Bribe a double spy"};
        for (int id = kFind; id <= kBribe; ++id)
            if (MenuItem* item = menu.AddItem(texts[id], static_cast<char>('0' + id), id))
                (void)item->AddNumberValue(prices[id]);
        menu.AddItem("Ignore this threat", 'Q', kIgnore);
        menu.AddItem("", 'V', kBank);
        menu.SetPromptHook([&] {
            out << NormalColor << "Your Intelligence Agency has determined that at least one covert agent "
                << "is actually a double-spy, spying for another empire.\n"
                << "You have " << kNumberColor << e.money.Value() << NormalColor << " credits.\n";
            return 1;
        });
        const int id = menu.Run(MenuDisplay::Full);
        // With no input to come (the caller has gone), the threat is
        // ignored instead of the menu being asked again for ever.
        if (id == kIgnore || (id == kMenuQuit && Keys().Disabled()))
            return;
        if (id == kBank) {
            VisitBank(e, BankTermsOf(Galaxy(), System()), out);
            continue;
        }
        // Keeps other ids, such as quit while input is still possible, from indexing prices; the
        // menu is then shown again.
        if (id < kFind || id > kBribe)
            continue;
        if (e.money.Value() < prices[id]) {
            out << "You can not afford to do that!\n";
            continue;
        }
        if (id == kEliminate && !AskYesNo("Are you sure", Enter::MeansNo))
            continue;
        // Reached once the price is affordable and, for elimination, confirmed. The alert ends
        // after this one answer, whatever it achieved.
        e.money -= prices[id];
        if (id == kFind)
            FindSpies(e, out);
        else if (id == kEliminate)
            (void)EliminateSpies(e, out);
        else
            BribeBack(e, out);
        return;
    }
}

} // namespace

int DoubleAgentCount(const Empire& empire)
{
    int count = 0;
    for (const Empire& x : Empires())
        count += HoldsAgentIn(x, empire) ? 1 : 0;
    return count;
}

void DoubleAgents(Empire& e, OutputStream& out)
{
    if (e.empireNumber < 0 || e.empireNumber >= kEmpireSlots)
        return;
    // d is the number of loyal agents: 5 agents with 7 links give -2, and dropping two links
    // brings it to 0.
    std::int64_t d = static_cast<std::int64_t>(e.covertAgents) - DoubleAgentCount(e);
    // Fewer agents than double agents: links are dropped at random until
    // the count fits. A damaged negative agent count stops once no link is
    // left instead of drawing for ever.
    while (d < 0 && DoubleAgentCount(e) > 0) {
        // The draw covers all slots, so passes that hit an empire without a link change nothing
        // and the loop draws again.
        Empire& x = SlotEmpire(Rnd(kEmpireSlots));
        if (HoldsAgentIn(x, e)) {
            RemoveFromCovertSet(x, CovertSet::BribedAgents, e.empireNumber);
            ++d;
        }
    }
    // Equal when no link is left, either from the start or because the loop dropped them all, so
    // there is nothing to warn about.
    if (d == e.covertAgents)
        return;
    // Even with double agents present, the alert comes in one case out of three.
    if (Rnd(3) != 0)
        return;
    if (Rnd(3) == 0 && ShowScreen("TwoTimer"))
        Pause();
    Alert(e, out);
}

} // namespace qel
