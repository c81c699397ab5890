/*
 * Remembers who held a slot and checks it again before an order is applied. SeenIn takes the
 * snapshot, StillThere compares it with the slot's present record, and StillThereOrSay also
 * reports a failed match.
 */
#include "empire/target_seen.h"

#include "terminal/output_stream.h"

namespace qel {

TargetSeen SeenIn(const Empire& empire)
{
    return {empire.empireNumber, std::string(empire.Name()), empire.playerNumber, empire.createdTime};
}

bool HasLeftTheGame(const Empire& empire) { return empire.population < 0 && empire.TotalPlanets() <= 0; }

bool HoldsSeen(const Empire& now, const TargetSeen& seen)
{
    // The creation time tells a player's new empire from an earlier one of the same name.
    return now.InUse() && now.Name() == seen.name && now.playerNumber == seen.player
        && now.createdTime == seen.createdTime;
}

Empire* StillThere(std::span<Empire> empires, const TargetSeen& seen)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (seen.slot < 0 || static_cast<std::size_t>(seen.slot) >= empires.size())
        return nullptr;
    Empire& now = empires[static_cast<std::size_t>(seen.slot)];
    return HoldsSeen(now, seen) && !HasLeftTheGame(now) ? &now : nullptr;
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
