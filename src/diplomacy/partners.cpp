/*
 * Lets a ruler choose treaty partners and checks, once questions have been answered, that what was
 * shown still holds. ChoosePartners records each candidate before asking, and PartnerStillThere
 * later turns such a record back into a live empire or null. SeenWords keeps both treaty words as
 * they were before a question, and WordsAsAsked compares them afterwards. Only then should a
 * caller write through WordsBetween.
 */
#include "diplomacy/partners.h"

#include <array>

#include "diplomacy/diplomacy.h"
#include "empire/empire_table.h"
#include "screens/empire_chooser.h"
#include "screens/score_table.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/caller.h"
#include "terminal/user_stream.h"

namespace qel {

EmpireSet PartnerCandidates(const Empire& empire)
{
    EmpireSet set;
    const EmpireTable& empires = Empires();
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (slot != empire.empireNumber && EmpireAlive(empires[static_cast<std::size_t>(slot)]))
            set.Add(slot);
    return set;
}

std::vector<TargetSeen> ChoosePartners(const Empire& empire)
{
    // Candidates are recorded before the chooser opens, because the table may change while the
    // ruler answers; recorded later, a newcomer in the slot would pass for the empire chosen.
    const EmpireSet candidates = PartnerCandidates(empire);
    std::array<TargetSeen, kEmpireSlots> offered;
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (candidates.Has(slot))
            offered[static_cast<std::size_t>(slot)] = SeenIn(Empires()[static_cast<std::size_t>(slot)]);
    EmpireSet chosen;
    const auto list = [&empire](EmpireSet allowed) { ViewRelations(empire, allowed, Caller()); };
    std::vector<TargetSeen> partners;
    // Without a confirmed choice the list is empty, so a caller's loop over it does nothing.
    if (ChooseEmpires(candidates, chosen, "", list) != kChooseConfirmed)
        return partners;
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (chosen.Has(slot) && candidates.Has(slot))
            partners.push_back(offered[static_cast<std::size_t>(slot)]);
    return partners;
}

bool IsWeaponsMaster(const Empire& empire)
{
    // The sign test keeps an empire numbered -1 from matching a weaponsMaster of -1.
    return empire.empireNumber >= 0 && Galaxy().weaponsMaster == empire.empireNumber;
}

OutputStream& WriteName(OutputStream& out, const Empire& empire, ColorPair color)
{
    out << color;
    out.PutUntranslated(empire.Name());
    return out << NormalColor;
}

OutputStream& WritePartnerLetter(OutputStream& out, const Empire& partner)
{
    return out << kLightGreen << partner.Letter() << NormalColor << ": ";
}

// Each word is indexed by the other side's number: for empire 2 and partner 5, mine is
// empire.treaties[5] and theirs is partner.treaties[2]. Assigning to either member changes the
// stored word. Both numbers must be valid slots, as nothing is checked here.
TreatyPair WordsBetween(Empire& empire, Empire& partner)
{
    return TreatyPair{empire.treaties[static_cast<std::size_t>(partner.empireNumber)],
                      partner.treaties[static_cast<std::size_t>(empire.empireNumber)]};
}

WordsSeen SeenWords(const Empire& empire, const Empire& partner)
{
    return WordsSeen{TreatyWordWith(empire, partner.empireNumber), TreatyWordWith(partner, empire.empireNumber)};
}

bool UnreadFrom(const Empire& empire, const Empire& partner)
{
    return TreatyActionOf(TreatyWordWith(empire, partner.empireNumber)) != TreatyAction::None;
}

void SayRelationsChanged(const Empire& partner, OutputStream& out)
{
    out << NormalColor << "Your relations with ";
    WriteName(out, partner, kWhite) << " changed while you answered.\n";
}

Empire* PartnerStillThere(const TargetSeen& seen, OutputStream& out)
{
    // A null is passed on with no further line; an empire found but no longer alive gets its line
    // below.
    Empire* partner = StillThereOrSay(Empires(), seen, out);
    if (partner == nullptr || EmpireAlive(*partner))
        return partner;
    SayNoLongerInGame(seen, out);
    return nullptr;
}

bool WordsAsAsked(const Empire& empire, const Empire& partner, WordsSeen asked, OutputStream& out)
{
    if (SeenWords(empire, partner) == asked)
        return true;
    SayRelationsChanged(partner, out);
    return false;
}

} // namespace qel
