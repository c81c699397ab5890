/*
 * Runs the covert operations a ruler can order against other empires, from the menu down to the
 * result. A menu choice calls one operation function, which normally obtains its target through a
 * shared two-stage step: first the questions, which change nothing, then a recheck that marks the
 * per-empire limit and takes the money. The operation itself then takes off the agent, rolls for
 * success and either acts at once, reporting to the target, or schedules a delayed event that
 * carries the result. The ruler's money, agent count and covert sets are the state that links
 * these stages.
 */
#include "covert/covert_menu.h"

#include <array>
#include <optional>

#include "covert/covert_events.h"
#include "covert/covert_rules.h"
#include "covert/covert_text.h"
#include "diplomacy/diplomacy.h"
#include "diplomacy/treaty_queries.h"
#include "economy/bank.h"
#include "economy/bank_investment.h"
#include "empire/empire_table.h"
#include "empire/status_display.h"
#include "messages/report.h"
#include "messages/report_out.h"
#include "screens/empire_chooser.h"
#include "screens/menu.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/galaxy/player.h"
#include "storage/galaxy/system_record.h"
#include "storage/stream_file.h"
#include "terminal/prompts.h"
#include "terminal/random.h"
#include "terminal/text_file.h"

namespace qel {

namespace {

constexpr std::string_view kFailureLine = "Your covert agent was caught and was publicly executed!\n";
// These costs are charged by the operations, while the menu shows its prices from a separate table
// further down, so a change of price has to be made in both places.
constexpr std::int32_t kSpyCost = 3'100;
constexpr std::int32_t kProtectedSpyCost = 880;
constexpr std::int32_t kSetupCost = 20'000;
constexpr std::int32_t kInfiltrationCost = 30'000;
constexpr std::int32_t kBribeCost = 50'000;
// The bank and missions ids lie well above 1 to 9, the ids the numbered operations take from their
// table positions.
constexpr int kBankId = 80;
constexpr int kMissionsId = 81;
constexpr MenuColors kCovertColors{14, 5, 5, 14, 7, 15, 7, 7, 7, 7};

// Protection is held as a negative year, so an empire leaves it when its year reaches 0.
bool UnderProtection(const Empire& e) { return e.year < 0; }

// There is no range check here: a slot of -1 would become a huge index after the cast, so callers
// must first return on a negative slot.
Empire& SlotEmpire(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }

// The limit set a kind marks, if any, and the word of its refusal.
struct KindLimit {
    // The number is cast straight to CovertSet, so the values in LimitOf must keep matching that
    // enumeration.
    int set;  // -1: none
    const char* period;
};
// Spy, infiltration and bribe fall to the default and have no limit. The period carries its own
// full stop and line end because it finishes the refusal sentence in LimitUsed.
KindLimit LimitOf(CovertKind kind)
{
    switch (kind) {
    case CovertKind::InsurgentAid: return {0, "turn.\n"};
    case CovertKind::Setup: return {6, "day.\n"};
    case CovertKind::Dissension: return {1, "turn.\n"};
    case CovertKind::Demoralize: return {2, "turn.\n"};
    case CovertKind::Bombing: return {3, "day.\n"};
    case CovertKind::Hostages: return {4, "day.\n"};
    default: return {-1, ""};
    }
}

// Works on the numeric order of CovertKind, so reordering or inserting kinds changes which
// operations show their odds and ask for confirmation.
bool ShowsOdds(CovertKind kind)
{
    const int k = static_cast<int>(kind);
    return k >= 3 && k <= 7;
}

// A set-up has a limit set but is excluded because it involves two empires; SetUp marks both
// itself once both are settled.
bool MarksLimit(CovertKind kind) { return kind != CovertKind::Setup && LimitOf(kind).set >= 0; }

// True (and the refusal shown) when the kind's limit set holds the slot.
bool LimitUsed(const Empire& ruler, CovertKind kind, int slot, OutputStream& out)
{
    // The test for a negative set comes first so that -1 is never cast to a CovertSet and looked
    // up.
    const KindLimit limit = LimitOf(kind);
    if (limit.set < 0 || !InCovertSet(ruler, static_cast<CovertSet>(limit.set), slot))
        return false;
    out << "But you have already performed covert ops with that empire!  Limit one empire per " << limit.period;
    return true;
}

// The text follows directly after the empire's name, so it must begin with a space. Reports that
// need a pronoun in the middle are built by their own operations instead.
void CovertReport(const Empire& to, const Empire& from, std::string_view text)
{
    ReportOut report(to.empireNumber, kCovertOpFile);
    report << "A covert agent from " << EmpireName(from) << text;
}

void CovertPrompt(const Empire& ruler, OutputStream& out)
{
    out << NormalColor << "You have " << kNumberColor << ruler.money.Value() << NormalColor << " credits and "
        << kNumberColor << ruler.covertAgents << NormalColor << " covert agent"
        << (ruler.covertAgents == 1 ? "" : "s") << ".\nWhat would you like to do?  ";
}

void SpyResults(const Empire& target, OutputStream& out)
{
    out << "Your spy was successful.\nSpy results are...\n";
    ShowStatus(target, StatusView::Spy, out);
}

void SendSpy(Empire& a, OutputStream& out)
{
    // The price and target are settled here; from this point the money is already gone, whether or
    // not the spy succeeds.
    const int slot = PrepareCovertOperation(a, UnderProtection(a) ? kProtectedSpyCost : kSpyCost, CovertKind::Spy, out);
    if (slot < 0)
        return;
    Empire& t = SlotEmpire(slot);
    // The roll comes first and a bribed agent in the target empire rescues a failed one, so with a
    // bribe in place spying cannot fail.
    if (CovertSuccess(a, t) || InCovertSet(a, CovertSet::BribedAgents, slot)) {
        SpyResults(t, out);
        return;
    }
    out << kFailureLine;
    CovertReport(t, a, " was caught spying on your empire and was terminated!");
    // A successful spy returns before this line, so the agent is lost only when caught.
    a.covertAgents -= 1;
}

void InsurgentAid(Empire& a, OutputStream& out)
{
    const int slot = PrepareCovertOperation(a, 10'000, CovertKind::InsurgentAid, out);
    if (slot < 0)
        return;
    Empire& t = SlotEmpire(slot);
    // The treaty ends before the outcome is known, so a failed attempt costs it as well.
    DissolveTreaty(a, t);
    if (t.insurgency >= 7) {
        out << "That empire already is " << kNumberColor << t.InsurgencyName() << NormalColor << ".\n";
        return;
    }
    // One success is needed for each level of insurgency already there, and the first failure ends
    // the attempt. At level 0 nothing is rolled and the aid always works; at level 3 three rolls
    // in a row must succeed.
    for (int i = 0; i < t.insurgency; ++i) {
        if (CovertSuccess(a, t))
            continue;
        CovertReport(t, a, " was caught trying to aid insurgents and was executed!");
        a.covertAgents -= 1;
        FailedOpNews([&](OutputStream& news) {
            news << EmpireName(a) << " attempted to aid insurgents in " << VictimName(t) << "!\n";
        });
        out << kFailureLine;
        return;
    }
    t.RaiseInsurgency();
    out << "Your spy was successful in raising " << kNumberColor;
    // The name bypasses the translation map, so a sysop's re-wording cannot alter what an empire
    // is called.
    out.PutUntranslated(t.Name());
    out << "'s" << NormalColor << " insurgency to " << kNumberColor << t.InsurgencyName() << NormalColor << ".\n";
}

// Frames one empire as the attacker of another. It does not use PrepareCovertOperation, which
// handles a single target, so it checks the money, marks the limits and pays by itself. That an
// agent is available is ensured by the menu loop, which runs only while the ruler has one.
void SetUp(Empire& a, OutputStream& out)
{
    if (a.money.Value() < kSetupCost) {
        out << "You can't afford to set anyone up.\n";
        return;
    }
    out << "Choose an 'attacker' empire:\n";
    const int xs = ChooseCovertTarget(a, CovertKind::Setup, out);
    if (xs < 0)
        return;
    // Remembers the first empire as it was when chosen, because the second question gives time for
    // it to change before the order is carried out.
    const TargetSeen seenX = SeenIn(SlotEmpire(xs));
    out << "Choose a 'defender' empire:\n";
    const int ys = ChooseCovertTarget(a, CovertKind::Setup, out);
    if (ys < 0)
        return;
    if (xs == ys) {
        out << "That makes no sense.\n";
        return;
    }
    // The 'attacker' was chosen a question ago.
    if (RecheckCovertTarget(a, seenX, CovertKind::Setup, out) == nullptr)
        return;
    Empire& x = SlotEmpire(xs);
    Empire& y = SlotEmpire(ys);
    // All questions and refusals are behind this point, so a cancelled set-up costs nothing and
    // leaves treaties and limits as they were.
    a.money -= kSetupCost;
    DissolveTreaty(a, x);
    DissolveTreaty(a, y);
    AddToCovertSet(a, CovertSet::Setup, xs);
    AddToCovertSet(a, CovertSet::Setup, ys);
    a.covertAgents -= 1;
    // One success against either empire is enough, and the second roll is made only if the first
    // fails. The result is fixed now and travels in the event. No delay is set, since the event
    // falls due while the framed attacker is being played.
    const bool succeeded = CovertSuccess(a, x) || CovertSuccess(a, y);
    (void)ScheduleEvent(EventCovertSetup(a.empireNumber, xs, ys, succeeded));
    out << "You have sent an agent to set up " << EmpireName(x, ColorPair{14}) << " and "
        << EmpireName(y, kNumberColor) << ".\n";
}

// Shared by dissension, demoralize and hostages, which differ in event class, price, kind and
// closing words. The event class needs a constructor taking owner, target slot and success.
template <class DelayedEvent>
void SendDelayed(Empire& a, std::int32_t cost, CovertKind kind, std::string_view purpose, OutputStream& out)
{
    const int slot = PrepareCovertOperation(a, cost, kind, out);
    if (slot < 0)
        return;
    Empire& t = SlotEmpire(slot);
    DissolveTreaty(a, t);
    // The agent leaves the count on sending, whatever the outcome, since the ruler is not told the
    // result here.
    a.covertAgents -= 1;
    // Success is rolled at sending and stored in the event, so what happens to either empire
    // during the twelve hours does not change this roll.
    DelayedEvent event(a.empireNumber, slot, CovertSuccess(a, t));
    event.SetDelay(0, 12, 0);
    (void)ScheduleEvent(event);
    out << "You have sent a covert agent to " << EmpireName(t, kNumberColor) << purpose;
}

void Bombing(Empire& a, OutputStream& out)
{
    const int slot = PrepareCovertOperation(a, 30'000, CovertKind::Bombing, out);
    if (slot < 0)
        return;
    // Unlike the delayed operations, the bombing takes effect at once, and an agent who succeeds
    // stays in the count.
    Empire& t = SlotEmpire(slot);
    DissolveTreaty(a, t);
    if (!CovertSuccess(a, t)) {
        CovertReport(t, a, " was caught trying to destroy your food supplies and was executed!");
        a.covertAgents -= 1;
        if (Rnd(3) == 0)
            out << "Your covert agent was unsuccessful, and now " << RandomPronoun(0) << "'s dead.\n";
        else if (Rnd(2) == 0)
            out << "Your covert agent accidentally blew " << RandomPronoun(1) << "self up.\n";
        else
            out << "Your covert agent was unsuccessful, and " << RandomPronoun(0) << " was electrocuted.\n";
        return;
    }
    {
        // The inner block ends the report's lifetime before the result is shown and before a
        // possible pause. This report does not name the sender, whereas the one for a failed
        // bombing does.
        ReportOut report(t.empireNumber, kCovertOpFile);
        report << "A bomb blew up food supplies!";
    }
    if (Rnd(3) == 0) {
        t.food -= t.food / 2;
        out << "You destroyed some" << " of the enemy's food supplies.\n";
        return;
    }
    t.food = 0;
    if (Rnd(8) == 0 && ShowScreen("CovBomb", "Screen/"))
        Pause();
    out << "You successfully destroyed all" << " of the enemy's food supplies.\n";
}

// Plants a spy on the target's messages. The target keeps a counter for each spying empire,
// indexed by that empire's number, and a success adds one to it.
void InterceptMessages(Empire& a, OutputStream& out)
{
    const int slot = PrepareCovertOperation(a, kInfiltrationCost, CovertKind::Infiltration, out);
    if (slot < 0)
        return;
    Empire& t = SlotEmpire(slot);
    // Taken before the roll because the agent is used up either way: planted on success, killed on
    // failure.
    a.covertAgents -= 1;
    std::uint8_t& copies = t.messageCopies[static_cast<std::size_t>(a.empireNumber)];
    // The counter is one byte, so at 255 another copy would wrap it to 0 and wipe out all the
    // earlier ones. A full counter is therefore treated as a failure, without a roll.
    if (copies == 255 || !CovertSuccess(a, t)) {
        ReportOut report(t.empireNumber, kCovertOpFile);
        report << "A covert agent from " << EmpireName(a) << " was caught trying to intercept your messages and "
               << RandomPronoun(0) << " was killed!";
        out << kFailureLine;
        return;
    }
    out << "Your spy was has been planted.\n";
    ++copies;
}

// Unlike intercepting messages, a success here gives the agent back, and only a failed roll lowers
// the count.
void DiplomaticStatus(Empire& a, OutputStream& out)
{
    const int slot = PrepareCovertOperation(a, kInfiltrationCost, CovertKind::Infiltration, out);
    if (slot < 0)
        return;
    Empire& t = SlotEmpire(slot);
    if (CovertSuccess(a, t)) {
        out << "Your spy was successful.\nSpy results are...\n";
        ViewRelations(t, EmpireSet{}, out);
        return;
    }
    {
        ReportOut report(t.empireNumber, kCovertOpFile);
        report << "A covert agent from " << EmpireName(a) << " was caught trying to discover relations of your empire and "
               << RandomPronoun(0) << " was killed!";
    }
    a.covertAgents -= 1;
    out << kFailureLine;
}

void Infiltration(Empire& a, OutputStream& out)
{
    // The submenu returns after each operation so several can be run in a row, and it closes by
    // itself when the last agent is gone.
    while (a.covertAgents > 0) {
        Menu menu("Infiltration", "Infiltration Ops", kCovertColors);
        menu.AddItem("Intercept Messages", '1', 1);
        menu.AddItem("Diplomatic Status", '2', 2);
        menu.SetPromptHook([&] {
            CovertPrompt(a, out);
            return 0;
        });
        const int id = menu.Run(MenuDisplay::Full);
        if (id == 1)
            InterceptMessages(a, out);
        else if (id == 2)
            DiplomaticStatus(a, out);
        else
            return;
    }
}

void Hostages(Empire& a, OutputStream& out)
{
    SendDelayed<EventCovertHostages>(a, 50'000, CovertKind::Hostages, " to take hostages.\n", out);
}

void BribeSpy(Empire& a, OutputStream& out)
{
    const int slot = PrepareCovertOperation(a, kBribeCost, CovertKind::Bribe, out);
    if (slot < 0)
        return;
    Empire& t = SlotEmpire(slot);
    if (InCovertSet(a, CovertSet::BribedAgents, slot)) {
        // PrepareCovertOperation has already taken the price, so both refusals in this function
        // must pay back the same constant. Bribery marks no limit set, so there is nothing else to
        // undo.
        a.money += kBribeCost;
        out << "You already have a spy working for you in that empire!\n";
        return;
    }
    // Counts the empires that already hold a bribed agent in the target. Each bribe occupies one
    // of its agents, so a target with 3 agents and 3 such empires has none left to bribe, while a
    // fourth agent would allow one more.
    int held = 0;
    for (const Empire& e : Empires())
        held += InCovertSet(e, CovertSet::BribedAgents, slot) ? 1 : 0;
    if (t.covertAgents <= held) {
        a.money += kBribeCost;
        out << "That empire has no agents to bribe!\n";
        return;
    }
    // Two successes in a row are required, which makes bribery harder than a single-roll
    // operation. The sender's own agent is kept on success.
    if (CovertSuccess(a, t) && CovertSuccess(a, t)) {
        AddToCovertSet(a, CovertSet::BribedAgents, slot);
        out << "You have successfully bribed an agent from " << EmpireName(t) << ".\n";
        return;
    }
    {
        ReportOut report(t.empireNumber, kCovertOpFile);
        report << "A covert agent from " << EmpireName(a) << " was caught trying to bribe your covert agent and "
               << RandomPronoun(0) << " was shot!";
    }
    a.covertAgents -= 1;
    out << "Your covert agent was executed!\n";
}

void Bank(Empire& a, OutputStream& out) { VisitBank(a, BankTermsOf(Galaxy(), System()), out); }

// One menu line and the function behind it. An entry's position, plus one, is its menu id and also
// selects its price, so entries and prices must stay in the same order.
struct Operation {
    char hotKey;
    const char* text;
    bool offeredUnderProtection;
    void (*run)(Empire&, OutputStream&);
};

const std::array<Operation, 9> kOperations{{
    {'1', "Send spy", true, SendSpy},
    {'2', "Insurgent aid", false, InsurgentAid},
    {'3', "Set up", false, SetUp},
    {'4', "Support dissension", false,
     [](Empire& a, OutputStream& out) {
         SendDelayed<EventCovertDissension>(a, 25'000, CovertKind::Dissension, " to support dissension.\n", out);
     }},
    {'5', "Demoralize troops", false,
     [](Empire& a, OutputStream& out) {
         SendDelayed<EventCovertDemoralize>(a, 30'000, CovertKind::Demoralize, " to demoralize troops.\n", out);
     }},
    {'6', "Bombing operations", false, Bombing},
    {'7', "Infiltration", true, Infiltration},
    {'8', "Take hostages", false, Hostages},
    {'9', "Bribe spy", false, BribeSpy},
}};

// Prices for display, in the order of the operations table. The first is 0 because the spy's price
// depends on protection and is worked out in CovertMenu.
constexpr std::array<std::int32_t, 9> kCosts{0, 10'000, 20'000, 25'000, 30'000, 30'000, 30'000, 50'000, 50'000};

} // namespace

// The rules on who can be a target, used both to build the list of choices and to recheck an
// order. Empires under protection, without planets or without population are excluded for every
// kind. A ruler may pick their own empire only in a set-up, and treaties do not stand in the way
// of spying or infiltration.
bool CovertTargetAllowed(const Empire& ruler, const Empire& target, CovertKind kind)
{
    const int slot = target.empireNumber;
    if (slot < 0 || !target.InUse() || UnderProtection(target) || target.TotalPlanets() < 1 || target.population <= 0)
        return false;
    if (slot == ruler.empireNumber && kind != CovertKind::Setup)
        return false;
    return kind == CovertKind::Spy || kind == CovertKind::Infiltration || !TreatyShieldsFromCovert(ruler, slot);
}

// The limit is tested after the choice instead of shortening the list, so the ruler is told why an
// empire is refused. A cancelled choice and a used limit both give -1.
int ChooseCovertTarget(Empire& ruler, CovertKind kind, OutputStream& out)
{
    EmpireSet allowed;
    for (const Empire& e : Empires())
        if (CovertTargetAllowed(ruler, e, kind))
            allowed.Add(e.empireNumber);
    const int chosen = ChooseEmpire(allowed);
    if (chosen < 0 || LimitUsed(ruler, kind, chosen, out))
        return -1;
    return chosen;
}

// Repeats the checks for a target chosen earlier, showing the reason for a refusal. The presence
// test must come first, because the later test reads the target through the pointer it returns.
Empire* RecheckCovertTarget(const Empire& ruler, const TargetSeen& seen, CovertKind kind, OutputStream& out)
{
    Empire* target = StillThereOrSay(Empires(), seen, out);
    if (target == nullptr || LimitUsed(ruler, kind, seen.slot, out))
        return nullptr;
    if (!CovertTargetAllowed(ruler, *target, kind)) {
        out << NormalColor << "Your agents can no longer be sent against " << EmpireName(*target) << ".\n";
        return nullptr;
    }
    return target;
}

// The asking half of an operation: it changes neither money, limits nor treaties, so the ruler can
// back out at any question. An empty result means that nothing was ordered, and the reason has
// been shown where there is one to give.
std::optional<CovertOrder> AskCovertOperation(Empire& ruler, std::int32_t cost, CovertKind kind, OutputStream& out)
{
    if (ruler.money.Value() < cost) {
        out << "You cannot afford that.\n";
        return std::nullopt;
    }
    const int slot = ChooseCovertTarget(ruler, kind, out);
    if (slot < 0)
        return std::nullopt;
    // The target is recorded before the odds question, so that the later recheck compares against
    // what the ruler saw when deciding.
    CovertOrder order{SeenIn(SlotEmpire(slot)), cost, kind};
    if (ShowsOdds(kind)) {
        out << "Chance of success:  " << ColorPair{13} << CovertOdds(ruler, SlotEmpire(slot)) << NormalColor << ".\n";
        if (!AskYesNo("Do you want to continue", Enter::MeansYes))
            return std::nullopt;
    }
    return order;
}

// The acting half: money, agents and target are tested again because they may differ from when the
// questions were asked. The limit is marked and the price taken only after every check has passed,
// so a refusal leaves the ruler unchanged. The agent is not taken off here, since operations
// differ on when one is lost.
Empire* ApplyCovertOrder(Empire& ruler, const CovertOrder& order, OutputStream& out)
{
    Empire* target = RecheckCovertTarget(ruler, order.target, order.kind, out);
    if (target == nullptr)
        return nullptr;
    if (ruler.money.Value() < order.cost) {
        out << "You cannot afford that.\n";
        return nullptr;
    }
    if (ruler.covertAgents <= 0) {
        out << "You have no covert agents left.\n";
        return nullptr;
    }
    if (MarksLimit(order.kind))
        AddToCovertSet(ruler, static_cast<CovertSet>(LimitOf(order.kind).set), order.target.slot);
    ruler.money -= order.cost;
    return target;
}

// Asks and applies in one go, returning the target's slot or -1. After a result of 0 or more the
// price is paid and any limit marked, so an operation that then backs out must return the money
// itself.
int PrepareCovertOperation(Empire& ruler, std::int32_t cost, CovertKind kind, OutputStream& out)
{
    const std::optional<CovertOrder> order = AskCovertOperation(ruler, cost, kind, out);
    const Empire* target = order ? ApplyCovertOrder(ruler, *order, out) : nullptr;
    return target != nullptr ? target->empireNumber : -1;
}

void ListMissions(const Empire& ruler, OutputStream& out)
{
    // The classes must be known before the file is read, or the reader could not rebuild the
    // stored events.
    RegisterCovertEventClasses();
    RegisterBankClasses();  // the sweep keeps what it can read
    int count = 0;
    // Read only, with no sweep open: a long list pauses for the caller.
    StreamReader in;
    if (!in.Open(kDelayedEventFile))
        return;
    while (auto object = in.ReadNext()) {
        // The file holds other kinds of delayed events too; the cast gives a null pointer for
        // those and they are skipped.
        const auto* event = dynamic_cast<const EventCovert*>(object.get());
        if (event && event->owner == ruler.empireNumber) {
            // The opening rule is drawn with the first mission found, so a ruler with none gets
            // only the closing message.
            if (count == 0)
                out.Rule(75, ColorPair{5});
            out << ColorPair{13};
            out.RightWidth(5);
            out << ++count;
            // Clears the field width used for the number, so the text after it is not padded.
            out.Width(0);
            out << kCovertNameColor << ' ' << NormalColor;
            event->Describe(out);
            // The slot comes from a stored file, and -1 stands for no empire, so it is checked
            // before it is used as an index. For a set-up this names the framed attacker.
            if (event->otherEmpire >= 0 && event->otherEmpire < kEmpireSlots) {
                out << " to ";
                out.PutUntranslated(SlotEmpire(event->otherEmpire).Name());
            }
            out << '\n';
        }
    }
    if (count == 0)
        out << "You have no covert agents out on missions.\n";
    else
        out.Rule(75, ColorPair{5});
}

// The main loop, which builds the menu afresh each time so that prices and choices follow the
// ruler's present state. It ends when the ruler leaves or has no agents, so the bank and the
// mission list are reachable here only while at least one agent is left.
void CovertMenu(Empire& ruler, OutputStream& out)
{
    RegisterCovertEventClasses();
    while (ruler.covertAgents > 0) {
        Menu menu("Covert", "Covert Operations", kCovertColors);
        const bool protectedRuler = UnderProtection(ruler);
        for (std::size_t i = 0; i < kOperations.size(); ++i) {
            const Operation& op = kOperations[i];
            if (protectedRuler && !op.offeredUnderProtection)
                continue;
            // The id comes from the position in the table, not in the menu, so skipped entries do
            // not shift it: under protection Infiltration is the second line shown but still has
            // id 7.
            MenuItem* item = menu.AddItem(op.text, op.hotKey, static_cast<int>(i) + 1);
            if (item)
                (void)item->AddNumberValue(i == 0 ? (protectedRuler ? kProtectedSpyCost : kSpyCost) : kCosts[i]);
        }
        menu.AddItem("", 'V', kBankId);
        menu.AddItem("", 'S', kMissionsId);
        menu.SetPromptHook([&] {
            CovertPrompt(ruler, out);
            return 0;
        });
        const int id = menu.Run(MenuDisplay::Full);
        // Ids start at 1, so id 7 runs table entry 6. An id that matches nothing below closes the
        // menu.
        if (id >= 1 && id <= static_cast<int>(kOperations.size()))
            kOperations[static_cast<std::size_t>(id - 1)].run(ruler, out);
        else if (id == kBankId)
            Bank(ruler, out);
        else if (id == kMissionsId)
            ListMissions(ruler, out);
        else
            return;
    }
}

void CovertStep(Empire& ruler, OutputStream& out) { CovertMenu(ruler, out); }

} // namespace qel
