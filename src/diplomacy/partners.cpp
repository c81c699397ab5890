/*
 * Gives the diplomacy screens their list of possible partners, their common output pieces and
 * access to the two treaty words of a pair. Choosing starts from the living empires other than the
 * ruler and yields a set of slots, which callers walk to reach the records.
 */
#include "diplomacy/partners.h"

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

EmpireSet ChoosePartners(const Empire& empire)
{
    EmpireSet chosen;
    const auto list = [&empire](EmpireSet allowed) { ViewRelations(empire, allowed, Caller()); };
    // An aborted choice may leave slots in `chosen`, so anything but a confirmation returns a
    // fresh empty set.
    if (ChooseEmpires(PartnerCandidates(empire), chosen, "", list) != kChooseConfirmed)
        return EmpireSet{};
    return chosen;
}

bool IsWeaponsMaster(const Empire& empire)
{
    // A record with a negative number is never the master, even if the galaxy holds the same
    // negative value.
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

// The references point into both records, and neither index is checked here, so callers must make
// sure of both empire numbers first.
TreatyPair WordsBetween(Empire& empire, Empire& partner)
{
    return TreatyPair{empire.treaties[static_cast<std::size_t>(partner.empireNumber)],
                      partner.treaties[static_cast<std::size_t>(empire.empireNumber)]};
}

} // namespace qel
