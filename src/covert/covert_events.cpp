/*
 * Events that carry out a covert operation when they fire, its success having been settled when
 * they were built. Fire turns the stored slots into empires, then either applies the effect,
 * writes reports and credits the owner with one covert agent, or reports the failure and puts it
 * in the news. Setup events name a third empire and come due only while the framed attacker is the
 * empire being played. Encoding and decoding go through the base class first and then handle the
 * added 16-bit fields at fixed offsets, so both directions must keep to the same layout.
 */
#include "covert/covert_events.h"

#include <algorithm>

#include "covert/covert_text.h"
#include "diplomacy/treaty_queries.h"
#include "empire/empire_table.h"
#include "messages/report.h"
#include "messages/report_out.h"
#include "storage/galaxy/player.h"
#include "storage/record_bytes.h"
#include "storage/type_registry.h"
#include "terminal/random.h"

namespace qel {

namespace {

namespace Layout {
// Each field is a 16-bit value, so each offset is the one before plus 2. Moving one changes how
// stored events are read back.
constexpr std::size_t kOtherEmpire = Event::kEventSize;
constexpr std::size_t kSucceeded = kOtherEmpire + 2;
constexpr std::size_t kFramedVictim = kSucceeded + 2;
constexpr std::size_t kEnd = kFramedVictim + 2;
} // namespace Layout
// These stop the build when the offsets and the declared record sizes drift apart. The framed
// victim must begin exactly where the EventCovert part ends.
static_assert(Layout::kFramedVictim == EventCovert::kCovertSize);
static_assert(Layout::kEnd == EventCovertSetup::kSetupSize);

// -1 means that no empire is being played.
int& PlayedSlot()
{
    static int slot = -1;
    return slot;
}

// Gives nullptr for a slot outside the table, including the -1 that RemoveEmpire stores, which is
// how a cancelled event reaches Fire and does nothing.
Empire* SlotOf(int slot)
{
    if (slot < 0 || slot >= kEmpireSlots)
        return nullptr;
    return &Empires()[static_cast<std::size_t>(slot)];
}

void Label(OutputStream& out, std::string_view label)
{
    out.Width(20);
    out << label;
    out.Width(0);
}


} // namespace

EventCovert::EventCovert(int ownerSlot, int other, bool success)
    : Event(ownerSlot), otherEmpire(static_cast<std::int16_t>(other)), succeeded(success ? 1 : 0)
{
}

// Only the data pointer is passed to PutI16, so the caller's span must cover at least kCovertSize
// bytes.
void EventCovert::EncodeData(std::span<std::uint8_t> out) const
{
    Event::EncodeData(out);
    PutI16(out.data(), Layout::kOtherEmpire, otherEmpire);
    PutI16(out.data(), Layout::kSucceeded, succeeded);
}

// The slots are taken as stored, with no range check; SlotOf makes that check when the event
// fires.
void EventCovert::DecodeData(std::span<const std::uint8_t> in)
{
    Event::DecodeData(in);
    otherEmpire = GetI16(in.data(), Layout::kOtherEmpire);
    succeeded = GetI16(in.data(), Layout::kSucceeded);
}

// Cancels the event when either party goes, by clearing the owner rather than deleting the event.
// Without this, the event could later act on a different empire that had taken the slot.
void EventCovert::RemoveEmpire(std::int16_t empire)
{
    if (empire == owner || empire == otherEmpire)
        owner = -1;
}

void EventCovert::Describe(OutputStream&) const {}

void EventCovertDissension::Describe(OutputStream& out) const { Label(out, "Dissension"); }
void EventCovertDemoralize::Describe(OutputStream& out) const { Label(out, "Demoralize"); }
void EventCovertHostages::Describe(OutputStream& out) const { Label(out, "Hostages"); }
void EventCovertSetup::Describe(OutputStream& out) const { Label(out, "Setup"); }

std::unique_ptr<Event> EventCovertDissension::Fire()
{
    Empire* a = SlotOf(owner);
    Empire* t = SlotOf(otherEmpire);
    if (!a || !t)
        return nullptr;
    if (succeeded) {
        // Worked out once, before the reports, so that both empires read the same figure that is
        // taken off below. With 900 soldiers and Rnd giving 1, the divisor is 10 and n is 90; an
        // army smaller than the divisor loses none.
        const std::int32_t n = t->soldiers / (Rnd(7) + 9);
        {
            // Each report has its own block, so one is destroyed before the next is made. It is
            // dated with the event's fireTime, not the moment Fire runs.
            ReportOut toT(t->empireNumber);
            toT.SetDate(fireTime);
            toT << kNumberColor << n << NormalColor << " soldiers dissented from your army due to propaganda.";
        }
        {
            ReportOut toA(a->empireNumber);
            toA.SetDate(fireTime);
            toA << "You successfully supported dissension of " << kNumberColor << n << NormalColor
                << " soldiers of the army of " << EmpireName(*t) << ".";
        }
        t->soldiers -= n;
        a->covertAgents += 1;
        return nullptr;
    }
    // A failed operation against a slot no longer in use ends without reports or news.
    if (!t->InUse())
        return nullptr;
    {
        ReportOut toA(a->empireNumber);
        toA.SetDate(fireTime);
        toA << "You failed to cause dissension in " << EmpireName(*t) << ".";
    }
    {
        ReportOut toT(t->empireNumber);
        toT.SetDate(fireTime);
        toT << "A covert agent from " << EmpireName(*a) << " was caught trying to support dissension and was executed!";
    }
    FailedOpNews([&](OutputStream& news) {
        news << EmpireName(*a) << " was caught trying to support dissension in " << VictimName(*t) << ".\n";
    });
    return nullptr;
}

std::unique_ptr<Event> EventCovertDemoralize::Fire()
{
    Empire* a = SlotOf(owner);
    Empire* t = SlotOf(otherEmpire);
    if (!a || !t)
        return nullptr;
    if (succeeded) {
        {
            ReportOut toA(a->empireNumber);
            toA.SetDate(fireTime);
            toA << "You succeeded in demoralizing troops of " << EmpireName(*t) << ".";
        }
        {
            ReportOut toT(t->empireNumber);
            toT.SetDate(fireTime);
            toT << "Mysterious shipments of alcohol demoralized your troops.";
        }
        const int effectiveness = t->effectiveness;
        // Takes off a share of the present value: at 80 with Rnd giving 1, the divisor is 8 and
        // the result 70. A value below the divisor does not drop, because the division gives 0.
        const int lowered = effectiveness - effectiveness / (Rnd(7) + 7);
        // Clamped while still an int, so the value fits the 8-bit field when it is narrowed.
        t->effectiveness = static_cast<std::int8_t>(std::clamp(lowered, 0, 100));
        a->covertAgents += 1;
        return nullptr;
    }
    if (!t->InUse())
        return nullptr;
    {
        ReportOut toA(a->empireNumber);
        toA.SetDate(fireTime);
        toA << "You failed to demoralize troops in " << EmpireName(*t) << ".";
    }
    {
        ReportOut toT(t->empireNumber);
        toT.SetDate(fireTime);
        toT << "A covert agent from " << EmpireName(*a) << " was caught trying to demoralize troops and was executed!";
    }
    FailedOpNews([&](OutputStream& news) {
        news << EmpireName(*a) << " was caught trying to demoralize troops of " << VictimName(*t) << ".\n";
    });
    return nullptr;
}

std::unique_ptr<Event> EventCovertHostages::Fire()
{
    Empire* a = SlotOf(owner);
    Empire* t = SlotOf(otherEmpire);
    if (!a || !t)
        return nullptr;
    if (succeeded) {
        // Cash and bank give separate shares, both fixed before the reports so that the sum shown
        // is the sum moved. With 6000 in cash and 8000 in the bank, and Rnd giving 1 both times, m
        // is 6000 / 6 = 1000, b is 8000 / 8 = 1000 and the ransom is 2000.
        const std::int64_t m = t->money.Value() / (Rnd(3) + 5);
        std::int64_t b = t->bank.Value() / (Rnd(5) + 7);
        if (b < 0)
            b = 0;  // a loan yields nothing
        {
            ReportOut toT(t->empireNumber);
            toT.SetDate(fireTime);
            toT << "Terrorists took hostages and you had to pay " << kNumberColor << (m + b) << NormalColor
                << " credits as ransom.";
        }
        {
            ReportOut toA(a->empireNumber);
            toA.SetDate(fireTime);
            toA << "Your covert agent succeeded in taking " << kNumberColor << (m + b) << NormalColor
                << " credits from " << EmpireName(*t) << " as ransom for hostages.";
        }
        // Each share leaves the account it was worked out from, while the owner is paid the two as
        // one sum.
        t->money -= m;
        t->bank -= b;
        // What cash cannot hold of the ransom goes to the bank.
        PayIntoCashThenBank(a->money, a->bank, m + b);
        a->covertAgents += 1;
        return nullptr;
    }
    if (!t->InUse())
        return nullptr;
    {
        ReportOut toA(a->empireNumber);
        toA.SetDate(fireTime);
        toA << "You failed to take hostages in " << EmpireName(*t) << ".\n";
    }
    {
        ReportOut toT(t->empireNumber);
        toT.SetDate(fireTime);
        toT << "A covert agent from " << EmpireName(*a) << " was caught trying to take hostages and "
            << RandomPronoun(0) << " was executed!";
    }
    FailedOpNews([&](OutputStream& news) {
        news << EmpireName(*a) << " was caught trying to take hostages from " << VictimName(*t) << ".\n";
    });
    return nullptr;
}

// The inherited otherEmpire holds the framed attacker here, not the empire that is to believe it
// was attacked; that one is framedVictim.
EventCovertSetup::EventCovertSetup(int ownerSlot, int framedAttacker, int victim, bool success)
    : EventCovert(ownerSlot, framedAttacker, success), framedVictim(static_cast<std::int16_t>(victim))
{
}

void EventCovertSetup::EncodeData(std::span<std::uint8_t> out) const
{
    EventCovert::EncodeData(out);
    PutI16(out.data(), Layout::kFramedVictim, framedVictim);
}

void EventCovertSetup::DecodeData(std::span<const std::uint8_t> in)
{
    EventCovert::DecodeData(in);
    framedVictim = GetI16(in.data(), Layout::kFramedVictim);
}

// Three empires are involved, so the loss of any one cancels the event. The base version would
// miss the framed victim.
void EventCovertSetup::RemoveEmpire(std::int16_t empire)
{
    if (empire == owner || empire == otherEmpire || empire == framedVictim)
        owner = -1;
}

// Waits for the framed attacker's own turn at play as well as for the event's time: with
// otherEmpire 4, it is due only while the played slot is 4. The test against -1 keeps an
// otherEmpire of -1 from matching when nobody is playing.
bool EventCovertSetup::IsDue(DateTime now) const
{
    return PlayedEmpire() != -1 && Event::IsDue(now) && PlayedEmpire() == otherEmpire;
}

// Success makes y believe that x attacked and was repelled: y gets a battle report, the news
// carries the attack, and the treaty between the two is dissolved. No report is written to x in
// that case, while a failure tells all the empires involved.
std::unique_ptr<Event> EventCovertSetup::Fire()
{
    Empire* a = SlotOf(owner);
    Empire* x = SlotOf(otherEmpire);
    Empire* y = SlotOf(framedVictim);
    if (!a || !x || !y)
        return nullptr;
    if (succeeded) {
        {
            ReportOut toA(a->empireNumber, kCovertOpFile);
            toA << "Your covert agent was successful in setting up " << EmpireName(*x) << " and "
                << EmpireName(*y) << ".";
        }
        // The extra 1 keeps w below zero even when Rnd gives 0; a roll of 3 gives -4.
        const int w = -Rnd(5) - 1;
        {
            ReportOut toY(y->empireNumber, kBattlesFile);
            WriteRepelledAttackLine(toY, x->Name(), w);
        }
        WriteRepelledAttackNews(*x, *y);
        DissolveTreaty(*x, *y);
        a->covertAgents += 1;
        return nullptr;
    }
    // Both framed empires must still be in use, since the reports and the news below name the two
    // together.
    if (!x->InUse() || !y->InUse())
        return nullptr;
    {
        ReportOut toA(a->empireNumber, kCovertOpFile);
        toA << "Your covert agent was caught setting up " << EmpireName(*x) << " and " << EmpireName(*y)
            << ", and " << RandomPronoun(0) << " was executed.";
    }
    // The owner may itself be one of the two framed empires. It has already had its own report, so
    // this test and the one for y keep it from also being told about its own agent.
    if (x != a) {
        ReportOut toX(x->empireNumber, kCovertOpFile);
        toX << "A covert agent from " << EmpireName(*a) << " was caught trying to set you up.";
    }
    if (y != a) {
        ReportOut toY(y->empireNumber, kCovertOpFile);
        toY << "A covert agent from " << EmpireName(*a) << " was caught trying to make you think "
            << EmpireName(*x) << " attacked you.";
    }
    FailedOpNews([&](OutputStream& news) {
        news << EmpireName(*a) << " attempted to set up " << VictimName(*x) << " and " << VictimName(*y) << ".\n";
    });
    return nullptr;
}

void RegisterCovertEventClasses()
{
    // The static initialiser runs the registrations once, however often the function is called.
    // The factories build events without arguments, leaving DecodeData to fill in the stored
    // fields.
    static const bool registered = [] {
        RegisterClass(kDissensionClassName, [] { return std::make_shared<EventCovertDissension>(); });
        RegisterClass(kDemoralizeClassName, [] { return std::make_shared<EventCovertDemoralize>(); });
        RegisterClass(kHostagesClassName, [] { return std::make_shared<EventCovertHostages>(); });
        RegisterClass(kSetupClassName, [] { return std::make_shared<EventCovertSetup>(); });
        return true;
    }();
    (void)registered;
}

// The slot is stored unchecked. Passing -1 when play ends keeps setup events from coming due.
void SetPlayedEmpire(int slot) { PlayedSlot() = slot; }
int PlayedEmpire() { return PlayedSlot(); }

} // namespace qel
