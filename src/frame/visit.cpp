#include "frame/visit.h"

#include <cstdio>

namespace qel {

// FIXME: the visit sequence (drop file, line, title, main menu) is not wired
// in yet; a visit ends at once.
int RunCallerVisit()
{
    std::fputs("The caller's visit is not available in this build yet.\n", stdout);
    return 1;
}

int RefuseInUse()
{
    std::fputs("Sorry, it appears that another user is playing this game of QEL at this time.\n",
               stdout);
    return 2;
}

} // namespace qel
