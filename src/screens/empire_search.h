#pragma once
// Finding an empire by part of its name. The grade of a match says how much
// the two texts had to be normalised before the name contained the search
// text; the empire matched with the highest grade wins.
#include <span>
#include <string_view>
#include <vector>

#include "empire/empire.h"
#include "screens/empire_set.h"

namespace qel {

// 1 when `name` contains `search` as typed, 2 after both are trimmed and
// upper-cased, 3 after runs of blanks are collapsed too, 4 only after both
// are reduced to letters and digits; 0 when no level matches.
int MatchGrade(std::string_view search, std::string_view name);

// The allowed slots that share the highest grade against `search`, in slot
// order. `grade` is 0 (and `slots` empty) when nothing matched.
struct EmpireMatches {
    int grade = 0;
    std::vector<int> slots;
};
EmpireMatches BestMatches(std::string_view search, std::span<const Empire> empires,
                          EmpireSet allowed);

// The slot of the one best-matching allowed empire. Otherwise tells the
// ruler which empires matched equally well, or that none did, and gives -1.
int SearchEmpire(std::string_view search, std::span<const Empire> empires, EmpireSet allowed);

// Every slot whose empire has a name, and of those the ones still under
// protection (a negative year).
EmpireSet OccupiedEmpires(std::span<const Empire> empires);
EmpireSet ProtectedEmpires(std::span<const Empire> empires);
// SearchEmpire among the open galaxy's empires.
int SearchEmpire(std::string_view search, EmpireSet allowed);

} // namespace qel
