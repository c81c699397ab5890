#pragma once
// "Visit Advisors": a short briefing on the empire's food, profit, forces,
// spies and standing, with hints from the help topics about weak spots.
#include "empire/empire.h"

namespace qel {

class OutputStream;

void VisitAdvisors(const Empire& empire, OutputStream& out);

} // namespace qel
