#pragma once
// Playing an empire: the checks and greetings before the first turn, the
// once-a-day start, then the turns until the day's are used up, the ruler
// stops or the empire collapses.

namespace qel {

class Player;
class OutputStream;
class Empire;

// Runs the player's empire for the rest of the visit.
void Play(Player& player);

// The collapse report of an empire without planets or people.
void ReportCollapse(const Empire& empire, OutputStream& out);

} // namespace qel
