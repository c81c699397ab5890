/*
 * Keeps the program's one play hook in a function-local static, returned by reference so that the
 * program can assign it.
 */
#include "galaxy/play_hook.h"

namespace qel {

std::function<void(Player&)>& PlayHook()
{
    static std::function<void(Player&)> hook;
    return hook;
}

} // namespace qel
