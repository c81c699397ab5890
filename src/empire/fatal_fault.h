#pragma once
// Programming faults of the empire record that end the program.

namespace qel {

enum class PlanetAccess { Reference, Copy };

// An impossible planet index: tells the caller and the system log, then
// ends the program with exit status 1.
void PlanetIndexFault(int index, PlanetAccess access);

} // namespace qel
