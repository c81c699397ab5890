/*
 * Compares today's date with the galaxy's first and last day of play, both of them included, and
 * prints the reason when play is refused.
 */
#include "storage/galaxy/playing_window.h"

#include "terminal/date_time.h"

namespace qel {

bool CheckPlayingWindow(const GalaxyRecord& galaxy, OutputStream& out)
{
    if (Today() < galaxy.firstDayOfPlay) {
        out << "This game cannot be played until " << ColorPair(11) << DateTimeText(galaxy.firstDayOfPlay)
            << NormalColor << '\n';
        return false;
    }
    if (galaxy.lastDayOfPlay >= Today())
        return true;
    out << "This game has ended.\n";
    return false;
}

} // namespace qel
