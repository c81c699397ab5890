#pragma once
// Which empire slot a joining ruler takes.
#include <optional>
#include <vector>

#include "empire/empire_table.h"

namespace qel {

// The slots whose name is empty, lowest first.
std::vector<int> FreeSlots(const EmpireTable& empires);

// With one free slot that slot, without a question; with several the
// ruler picks one by its letter or takes the first with Enter. Nothing
// when the ruler aborts with Escape. `freeSlots` must not be empty.
std::optional<int> ChooseSlot(const std::vector<int>& freeSlots);

} // namespace qel
