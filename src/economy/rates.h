#pragma once
// The empire's policies: the tax and draft rates, and the split of
// supply-planet production among the unit types.
#include "empire/empire.h"

namespace qel {

class OutputStream;

// "Tax & Draft Rates": both rates asked with the current ones as defaults;
// a high tax rate may draw a warning.
void TaxAndDraft(Empire& empire, OutputStream& out);

// "Supply Planet Production": the current shares, then a new share for each
// unit type out of what the earlier ones left of 100%.
void SupplyProduction(Empire& empire, OutputStream& out);

} // namespace qel
