/*
 * Grades the allowed empires' names against a search text, keeps the group with the highest grade
 * and turns a group of one into a slot. MatchGrade grades a single name, BestMatches gathers the
 * group, and SearchEmpire returns the slot or writes the tied names to the caller. The two set
 * builders take their slots from an empire's place in the span.
 */
#include "screens/empire_search.h"

#include <algorithm>

#include "config/resource.h"
#include "config/settings.h"
#include "config/text.h"
#include "empire/empire_table.h"
#include "terminal/caller.h"
#include "terminal/user_stream.h"

namespace qel {

int MatchGrade(std::string_view search, std::string_view name)
{
    // Goes from the least normalisation to the most and stops at the first hit, so the grade tells
    // the first level that was enough.
    for (int level = 0; level <= 3; ++level) {
        const String s = Normalise(search, level);
        const String n = Normalise(name, level);
        if (n.find(s) != String::npos)
            return level + 1;
    }
    return 0;
}

EmpireMatches BestMatches(std::string_view search, std::span<const Empire> empires,
                          EmpireSet allowed)
{
    EmpireMatches matches;
    const int slots = std::min<int>(static_cast<int>(empires.size()), kEmpireSetSlots);
    for (int slot = 0; slot < slots; ++slot) {
        if (!allowed.Has(slot))
            continue;
        const int grade = MatchGrade(search, empires[static_cast<std::size_t>(slot)].Name());
        if (grade == 0 || grade < matches.grade)
            continue;
        // A higher grade throws out the slots gathered so far, an equal one joins them: grades 1,
        // 2, 2 for slots 0, 3, 5 leave 3 and 5.
        if (grade > matches.grade) {
            matches.grade = grade;
            matches.slots.clear();
        }
        matches.slots.push_back(slot);
    }
    return matches;
}

int SearchEmpire(std::string_view search, std::span<const Empire> empires, EmpireSet allowed)
{
    const EmpireMatches matches = BestMatches(search, empires, allowed);
    if (matches.slots.size() == 1)
        return matches.slots.front();
    OutputStream& out = Caller();
    if (matches.slots.empty()) {
        out << NormalColor << "No match found.\n";
        return -1;
    }
    const ColorPair brackets(static_cast<int>(ResourceAt(Setting::ScoresColorsBrackets, kInEmpireChoosers).AsInt()));
    const ColorPair key(static_cast<int>(Resource(Setting::ScoresColorsKey).AsInt()));
    const ColorPair name(static_cast<int>(Resource(Setting::ScoresColorsCol, {"0"}).AsInt()));
    out << NormalColor << "Your string matches:\n";
    for (int slot : matches.slots) {
        out << brackets << " (" << key << SlotLetter(slot) << brackets << ") " << name;
        out.PutUntranslated(empires[static_cast<std::size_t>(slot)].Name());
        out.NewLine();
    }
    return -1;
}

EmpireSet OccupiedEmpires(std::span<const Empire> empires)
{
    EmpireSet set;
    // The slot is the element's distance from the start of the span, so the loop must go by
    // reference; a copy would have an unrelated address. Add ignores places past 24.
    for (const Empire& empire : empires)
        if (empire.InUse())
            set.Add(static_cast<int>(&empire - empires.data()));
    return set;
}

EmpireSet ProtectedEmpires(std::span<const Empire> empires)
{
    EmpireSet set;
    for (const Empire& empire : empires)
        if (empire.InUse() && empire.year < 0)
            set.Add(static_cast<int>(&empire - empires.data()));
    return set;
}

int SearchEmpire(std::string_view search, EmpireSet allowed)
{
    return SearchEmpire(search, Empires(), allowed);
}

} // namespace qel
