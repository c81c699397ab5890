/*
 * Turns the text naming the other callers into a yes or no: empty lets the sysop go on, anything
 * else is shown.
 */
#include "sysop/nobody_plays.h"

#include <string>

#include "storage/galaxy/presence.h"
#include "terminal/caller.h"
#include "terminal/output_colors.h"
#include "terminal/user_stream.h"

namespace qel {

bool NobodyPlays()
{
    const std::string others = OthersPlayingText();
    if (others.empty())
        return true;
    Caller() << NormalColor << "Not while callers are playing: " << others << ".\n";
    return false;
}

} // namespace qel
