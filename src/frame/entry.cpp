#include "frame/entry.h"

namespace qel {

int RunProgram(int, char**) { return 1; }

} // namespace qel
