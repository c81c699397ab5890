#pragma once
// The sysop's work on the galaxy records, done with the galaxy open and
// saved by its close. When the galaxy does not open, the work still runs on
// the records in memory and nothing is saved.
#include "galaxy/galaxy.h"

namespace qel {

// True when the galaxy opened.
template <typename Work>
bool WithGalaxy(Work work)
{
    const bool opened = OpenGalaxy() > 0;
    work();
    if (opened)
        CloseGalaxy();
    return opened;
}

} // namespace qel
