#pragma once
// Where the running program's executable is, and where it runs.
#include <string>

namespace qel {

// The absolute path of the running executable, links resolved; empty when
// the system does not tell.
std::string ProgramPath();

// The absolute path of the current directory; empty when it cannot be
// told (it was removed, or is too long).
std::string CurrentDirectory();

} // namespace qel
