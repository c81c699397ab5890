#pragma once
// The free spy report on the pirate teams: their planets and net worth.

namespace qel {

// Draws the report of the active teams on the caller stream.
void SpyOnPirates();

} // namespace qel
