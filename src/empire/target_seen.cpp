#include "empire/target_seen.h"

#include "terminal/output_stream.h"

namespace qel {

TargetSeen SeenIn(const Empire& empire)
{
    return {empire.empireNumber, std::string(empire.Name()), empire.playerNumber, empire.createdTime};
}

Empire* StillThere(std::span<Empire> empires, const TargetSeen& seen)
{
    if (seen.slot < 0 || static_cast<std::size_t>(seen.slot) >= empires.size())
        return nullptr;
    Empire& now = empires[static_cast<std::size_t>(seen.slot)];
    // Leaving the game zeroes the planets and marks the population -1.
    const bool removed = now.population < 0 && now.TotalPlanets() <= 0;
    const bool same = now.InUse() && now.Name() == seen.name && now.playerNumber == seen.player
        && now.createdTime == seen.createdTime;
    return same && !removed ? &now : nullptr;
}

Empire* StillThereOrSay(std::span<Empire> empires, const TargetSeen& seen, OutputStream& out)
{
    Empire* now = StillThere(empires, seen);
    if (now == nullptr)
        SayNoLongerInGame(seen, out);
    return now;
}

void SayNoLongerInGame(const TargetSeen& seen, OutputStream& out)
{
    out << NormalColor << ColorPair(11) << seen.name << NormalColor << " is no longer in the game.\n";
}

} // namespace qel
