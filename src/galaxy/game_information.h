#pragma once
// The galaxy menu's "Status": the rules this game was set up with.
#include "storage/galaxy/galaxy_record.h"

namespace qel {

void ShowGameInformation(const GalaxyRecord& galaxy);

} // namespace qel
