/*
 * Links the menus of a shared game to its presence list: it writes who else is playing, and it
 * publishes the caller's empire while setting which empire's arrivals are watched.
 */
#include "galaxy/online_callers.h"

#include <string>

#include "empire/empire.h"
#include "messages/arrival_notices.h"
#include "storage/galaxy/presence.h"
#include "terminal/caller.h"
#include "terminal/user_stream.h"

namespace qel {

void WriteAlsoPlaying(OutputStream& out)
{
    if (!InPresence())
        return;
    const std::string others = OthersPlayingText();
    if (!others.empty())
        out << NormalColor << "Also playing now: " << others << ".\n";
}

int AlsoPlayingPrompt()
{
    WriteAlsoPlaying(Caller());
    return 1;
}

void NoteCallersEmpire(const Empire* empire)
{
    if (!InPresence())
        return;
    const bool rules = empire != nullptr && empire->InUse();
    // Without an empire in use, an empty name and -1 replace whatever an earlier call had set.
    SetPresenceEmpire(rules ? std::string(empire->Name()) : std::string());
    WatchArrivalsFor(rules ? empire->empireNumber : -1);
}

} // namespace qel
