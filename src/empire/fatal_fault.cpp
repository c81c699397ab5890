#include "empire/fatal_fault.h"

#include <string>

#include "platform/exit_hooks.h"
#include "terminal/caller.h"
#include "terminal/system_log_line.h"
#include "terminal/user_stream.h"
#include "terminal/visit_log.h"

namespace qel {

void PlanetIndexFault(int index, PlanetAccess access)
{
    const std::string number = std::to_string(index);
    Caller() << "FATAL ERROR: planet-index=" << number << ".\n";
    const char* where = access == PlanetAccess::Reference ? "FATAL ERROR @Empire::Planets&( "
                                                          : "FATAL ERROR @Empire::Planets( ";
    AppendSystemLogLine(std::string(where) + number + " ).\n");
    NoteVisitEnd("fatal error");
    // The exit handlers still run: the node lock is released and the
    // terminal put back.
    EndProgram(1);
}

} // namespace qel
