#pragma once
// Who held a slot when a caller chose it. Between a question and its
// answer another node may have changed the galaxy: the slot's empire may
// have left the game, or a newcomer may have taken the slot. An order
// keeps what it saw and the part that applies it looks again.
#include <cstdint>
#include <span>
#include <string>

#include "empire/empire.h"

namespace qel {

class OutputStream;

struct TargetSeen {
    int slot = -1;
    std::string name;
    std::int16_t player = -1;
    std::int32_t createdTime = 0;
};

TargetSeen SeenIn(const Empire& empire);

// True when the empire has left the game: leaving zeroes the planets and
// marks the population -1, and the name stays until the day's maintenance
// clears the slot.
bool HasLeftTheGame(const Empire& empire);
// True when `now` is the empire seen, whether or not it has left the game
// since.
bool HoldsSeen(const Empire& now, const TargetSeen& seen);

// The slot's empire when it is still the one seen and has not left the
// game (an abdicated empire keeps its name until the day's maintenance
// clears the slot); null otherwise.
Empire* StillThere(std::span<Empire> empires, const TargetSeen& seen);

// As StillThere; when the empire is gone, "<name> is no longer in the
// game." is shown.
Empire* StillThereOrSay(std::span<Empire> empires, const TargetSeen& seen, OutputStream& out);
// That line alone, for a rule that finds the empire out of the game too.
void SayNoLongerInGame(const TargetSeen& seen, OutputStream& out);

} // namespace qel
