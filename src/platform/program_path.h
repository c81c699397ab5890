#pragma once
// Where the running program's executable is.
#include <string>

namespace qel {

// The absolute path of the running executable, links resolved; empty when
// the system does not tell.
std::string ProgramPath();

} // namespace qel
