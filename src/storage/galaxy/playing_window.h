#pragma once
// Whether the game may be played today: tournaments have a first and a last
// day of play.
#include "storage/galaxy/galaxy_record.h"
#include "terminal/output_stream.h"

namespace qel {

// True when today lies within the galaxy's days of play; otherwise tells
// `out` (the caller) why not and returns false.
[[nodiscard]] bool CheckPlayingWindow(const GalaxyRecord& galaxy, OutputStream& out);

} // namespace qel
