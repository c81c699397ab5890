#pragma once
// The visit's time limit from the door drop file, counted from the start
// of the program.

namespace qel {

// A limit from 0 to 999 minutes; a negative one or one of 1000 or more
// means the visit has none.
bool VisitHasTimeLimit();
// 999 without a limit; otherwise the limit less the elapsed minutes (it
// can be negative).
int MinutesLeft();
// True when there is a limit (0-999) and more than that many minutes passed.
bool TimeIsUp();
// Ends the visit (screen "TimeUp", exit code 1) when the time is up;
// otherwise warns once when a minute or less is left.
void CheckTime();

} // namespace qel
