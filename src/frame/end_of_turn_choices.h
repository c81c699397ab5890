#pragma once
// The end-of-turn choices of step 14: attack, trade or send a message,
// asked until the ruler picks none.
#include <optional>

#include "frame/turn_steps.h"

namespace qel {

struct OpenChoices {
    bool attack = false;
    bool trade = false;
    bool message = false;
    bool Any() const { return attack || trade || message; }
    int Count() const { return attack + trade + message; }
};

enum class TurnChoice { None, Attack, Trade, Message };

// The choice a key picks among the open ones, or nothing for a key that is
// not an answer. Enter and Escape mean none.
std::optional<TurnChoice> ChoiceForKey(int key, const OpenChoices& open);

// Asks and acts until no choice is open or the ruler picks none.
void RunEndOfTurnChoices(OpenChoices open, const EndOfTurnHandlers& handlers, OutputStream& out);

} // namespace qel
