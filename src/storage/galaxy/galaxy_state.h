#pragma once
// The galaxy record of this run and the count of the galaxy's opens. The
// open and close that load and save every table (galaxy/galaxy.h) keep the
// count; the subsystems read the record and ask whether the galaxy is open.
#include "storage/galaxy/galaxy_record.h"

namespace qel {

// The galaxy record of this run.
GalaxyRecord& Galaxy();

int GalaxyOpenCount();
bool IsGalaxyOpen();
// The count itself, for the open and close alone.
int& GalaxyOpens();

} // namespace qel
