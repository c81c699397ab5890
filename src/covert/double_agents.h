#pragma once
// Double agents: agents of this empire bribed by others. Once a turn the
// intelligence agency may notice them and ask the ruler what to do.
#include "empire/empire.h"

namespace qel {

class OutputStream;

// The number of empires in use that hold a bribed agent in `empire`.
int DoubleAgentCount(const Empire& empire);

// The double-agent step of a turn for the empire being played.
void DoubleAgents(Empire& empire, OutputStream& out);
inline void DoubleAgentsStep(Empire& empire, OutputStream& out) { DoubleAgents(empire, out); }

} // namespace qel
