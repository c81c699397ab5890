/*
 * Decides whether one empire may attack another, in two passes. CheckAttackAllowed runs before the
 * attack's own questions: it may ask the ruler to confirm, and on success it ends the attacker's
 * protection and dissolves the treaty. RecheckAttack runs after those questions, reads the live
 * empire table again and asks nothing. The attack limit is tested apart from the first pass and
 * inside the second. Both passes share the helpers that print the refusals, so the ruler reads the
 * same words whichever pass turns the attack down.
 */
#include "military/attack_rules.h"

#include "config/resource.h"
#include "config/settings.h"
#include "diplomacy/treaty_queries.h"
#include "diplomacy/treaty_word.h"
#include "empire/empire_table.h"
#include "messages/report_out.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

constexpr int kLeaveProtectionMinimum = 200;

// Any one of the three is enough, so an empire with planets but no population counts as collapsed
// too.
bool Collapsed(const Empire& empire)
{
    return !empire.InUse() || empire.TotalPlanets() <= 0 || empire.population <= 0;
}

void ShowTreatyHeld(const Empire& attacker, const Empire& target, OutputStream& out)
{
    const int type = TreatyType(attacker.treaties[static_cast<std::size_t>(target.empireNumber)]);
    out << NormalColor << "You have a " << ColorPair(10) << TreatyName(type) << NormalColor << " with "
        << ColorPair(11) << target.Name() << NormalColor << ".\n";
}

// The line that refuses an attack for a treaty that forbids it; false for a
// treaty that may be broken at will.
bool ShowTreatyForbids(AttackTreaty treaty, OutputStream& out)
{
    switch (treaty) {
    case AttackTreaty::Neutrality:
        out << "Your Neutrality Treaty prevents you from attacking.\n";
        return true;
    case AttackTreaty::Binding:
        out << "You cannot attack your allies unless you first break the treaty from the Diplomacy Menu.\n";
        return true;
    case AttackTreaty::AtWill:
    case AttackTreaty::None:
        break;
    }
    return false;
}

bool TreatyAllows(const Empire& attacker, const Empire& target, OutputStream& out)
{
    const AttackTreaty treaty = TreatyForAttack(attacker, target.empireNumber);
    // Without a treaty there is nothing to break, so the ruler is not asked.
    if (treaty == AttackTreaty::None)
        return true;
    ShowTreatyHeld(attacker, target, out);
    if (ShowTreatyForbids(treaty, out))
        return false;
    // Only a treaty that may be broken at will gets this far. Enter alone means no, so a careless
    // key leaves the treaty standing.
    return AskYesNo("Do you wish to continue", Enter::MeansNo);
}

// The permission dissolved any treaty between the two: one there now was
// made while the ruler answered, and was never confirmed.
bool NoTreatyMadeSince(const Empire& attacker, const Empire& target, OutputStream& out)
{
    const AttackTreaty treaty = TreatyForAttack(attacker, target.empireNumber);
    if (treaty == AttackTreaty::None)
        return true;
    // ShowTreatyForbids sets no colour of its own, so it is reset here. A treaty that forbids
    // nothing prints nothing there, and the treaty itself is named instead.
    out << NormalColor;
    if (!ShowTreatyForbids(treaty, out))
        ShowTreatyHeld(attacker, target, out);
    return false;
}

void ShowProtected(const Empire& target, OutputStream& out)
{
    out << NormalColor << "You can not attack " << ColorPair(11) << target.Name() << NormalColor
        << " because that empire is under protection!\n";
}

void ShowCollapsed(OutputStream& out) { out << NormalColor << "That empire has collapsed!\n"; }

// True means the amount falls short and the line has been shown; exactly 200 is enough.
bool Lacks(std::int32_t amount, std::string_view what, OutputStream& out)
{
    if (amount >= kLeaveProtectionMinimum)
        return false;
    out << NormalColor << "You do not have enough " << what << " to be out of protection yet.\n";
    return true;
}

} // namespace

EmpireSet AttackTargets(std::span<const Empire> empires, int attackerSlot)
{
    EmpireSet targets;
    // A negative year marks protection. Collapsed empires are still listed here;
    // CheckAttackAllowed turns them down once chosen.
    for (std::size_t slot = 0; slot < empires.size() && slot < kEmpireSlots; ++slot)
        if (empires[slot].InUse() && empires[slot].year >= 0)
            targets.Add(static_cast<int>(slot));
    targets.Remove(attackerSlot);
    return targets;
}

std::int64_t AttackLimit()
{
    return Resource(Setting::AttacksMaximum).AsInt();
}

bool AttackLimitReached(const Empire& attacker, int turnsPerInterval, OutputStream& out)
{
    const std::int64_t limit = AttackLimit();
    // With a limit of 3, an empire with 2 attacks made may go on and one with 3 is refused. A
    // limit of 0 refuses every attack.
    if (limit == -1 || attacker.attacksToday < limit)
        return false;
    out << NormalColor << "The " << ColorPair(15) << "Galactic Coordinator" << NormalColor
        << " will not let you attack more than " << ColorPair(11) << limit << NormalColor << " times per "
        << ColorPair(11) << turnsPerInterval << NormalColor << " turns.\n";
    return true;
}

bool CheckAttackAllowed(Empire& attacker, Empire& target, OutputStream& out)
{
    if (target.year < 0) {
        ShowProtected(target, out);
        return false;
    }
    if (!TreatyAllows(attacker, target, out))
        return false;
    if (Collapsed(target)) {
        ShowCollapsed(out);
        return false;
    }
    // This comes after the checks on the target, so the attacker is not asked to give up
    // protection for an attack that would be refused anyway.
    if (!LeaveProtectionToAttack(attacker, out))
        return false;
    // Dissolved last, so a refusal at an earlier step leaves the treaty in force.
    DissolveTreaty(attacker, target);
    return true;
}

Empire* RecheckAttack(const Empire& attacker, const TargetSeen& seen, int turnsPerInterval, OutputStream& out)
{
    Empire* target = StillThereOrSay(Empires(), seen, out);
    // The null test stands first, so a target that is gone ends the check before the limit is
    // looked at.
    if (target == nullptr || AttackLimitReached(attacker, turnsPerInterval, out))
        return nullptr;
    if (target->year < 0) {
        ShowProtected(*target, out);
        return nullptr;
    }
    if (!NoTreatyMadeSince(attacker, *target, out))
        return nullptr;
    if (Collapsed(*target)) {
        ShowCollapsed(out);
        return nullptr;
    }
    return target;
}

bool LeaveProtectionToAttack(Empire& attacker, OutputStream& out)
{
    if (attacker.year >= 0)
        return true;
    // The first shortage ends the test, so the ruler is told of one lack at a time. The question
    // follows only when defense, soldiers and planets all reach the minimum.
    if (Lacks(attacker.defenseStations, "defense", out) || Lacks(attacker.soldiers, "soldiers", out))
        return false;
    if (attacker.TotalPlanets() < kLeaveProtectionMinimum) {
        out << NormalColor << "Your empire is too small" << " to be out of protection yet.\n";
        return false;
    }
    if (!AskYesNo("Are you sure you would like to void your protection by attacking", Enter::MeansNo))
        return false;
    // Year 0 is the first year outside protection. A negative score is raised to 0 at the same
    // moment, while a positive one is kept.
    attacker.year = 0;
    if (attacker.score < 0)
        attacker.score = 0;
    return true;
}

void AnnounceWipedOut(const Empire& attacker, const Empire& target)
{
    // No file is named, so the report goes to "Data/Report" when it leaves scope. The target's
    // record must still hold its name at this point.
    ReportOut report;
    report.AddAllEmpires();
    report << ColorPair(15) << target.Name() << NormalColor << " has been wiped out by " << ColorPair(14)
           << attacker.Name() << NormalColor << ".";
}

} // namespace qel
