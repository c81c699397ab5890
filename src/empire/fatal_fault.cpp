#include "empire/fatal_fault.h"

#include <cstdlib>
#include <string>

#include "terminal/system_log_line.h"

namespace qel {

void PlanetIndexFault(int index, PlanetAccess access)
{
    const std::string number = std::to_string(index);
    // FIXME: also show "FATAL ERROR: planet-index=<n>." on the caller's
    // screen once the caller stream exists.
    const char* where = access == PlanetAccess::Reference ? "FATAL ERROR @Empire::Planets&( "
                                                          : "FATAL ERROR @Empire::Planets( ";
    AppendSystemLogLine(std::string(where) + number + " ).\n");
    std::exit(1);
}

} // namespace qel
