#pragma once
// What a caller of a shared game learns of the others at the main and
// galaxy menus. Nothing is written, looked at or changed unless this
// process is in the presence list (the game is shared).
#include "terminal/output_stream.h"

namespace qel {

class Empire;

// "Also playing now: Basalt (node 2), Cobalt (node 3)." and a line end,
// when callers on other nodes play.
void WriteAlsoPlaying(OutputStream& out);
// A menu prompt hook that writes that line before "Which one?".
int AlsoPlayingPrompt();

// The caller rules `empire` (nullptr: none, or none yet): the others see
// its name, and what arrives for it is noticed.
void NoteCallersEmpire(const Empire* empire);

} // namespace qel
