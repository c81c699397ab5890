#pragma once
// Naming other empires by their slot letters: one empire (ChooseEmpire) or
// a set of them on one input line (ChooseEmpires). Both list the candidates
// with "?" and search by name with "/"; the caller decides which empires
// may be chosen.
#include <functional>
#include <string_view>

#include "screens/empire_set.h"
#include "screens/score_table.h"

namespace qel {

// A slot of `allowed`, or -1 when the ruler chose none (Enter) or aborted
// (Escape). "?" shows the score table with the allowed empires marked.
int ChooseEmpire(const EmpireRoster& roster, EmpireSet allowed);
// The same among the open galaxy's empires.
int ChooseEmpire(EmpireSet allowed);

// Lists the candidates for "?" (the score table, a relations view, ...).
using EmpireListAction = std::function<void(EmpireSet allowed)>;

inline constexpr std::string_view kSelectEmpiresPrompt = "Select empires >> ";

// What ChooseEmpires ended with: 0 the ruler aborted, 1 the ruler confirmed,
// otherwise the key of `extraKeys` that ended the input.
inline constexpr int kChooseAborted = 0;
inline constexpr int kChooseConfirmed = 1;

// Builds a set of empires on one line: a letter adds or removes its empire,
// "Z" inverts the choice over A to Y, backspace drops the last letter.
// `selection` is changed only when the ruler confirms with Enter.
int ChooseEmpires(const EmpireRoster& roster, EmpireSet allowed, EmpireSet& selection,
                  std::string_view extraKeys, const EmpireListAction& list,
                  std::string_view prompt = kSelectEmpiresPrompt);
int ChooseEmpires(EmpireSet allowed, EmpireSet& selection, std::string_view extraKeys,
                  const EmpireListAction& list, std::string_view prompt = kSelectEmpiresPrompt);

} // namespace qel
