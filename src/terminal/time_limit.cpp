/*
 * Measures the caller's granted minutes against the time since the program started, warns once
 * near the end and ends the visit when they are used up. No timer runs here: the limit takes hold
 * when CheckTime is called.
 */
#include "terminal/time_limit.h"

#include "platform/exit_hooks.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/text_file.h"
#include "terminal/user_stream.h"
#include "terminal/visit_log.h"

namespace qel {

namespace {

std::int64_t ElapsedSeconds() { return static_cast<std::int64_t>(Now()) - StartTime(); }

constexpr int kNoLimitMinutes = 1000;

} // namespace

bool VisitHasTimeLimit()
{
    const int limit = Terminal().timeLimitMinutes;
    return limit >= 0 && limit < kNoLimitMinutes;
}

int MinutesLeft()
{
    if (!VisitHasTimeLimit())
        return kNoLimitMinutes - 1;
    // Elapsed seconds are cut to whole minutes: with a limit of 30, 1739 seconds leave 2 minutes
    // and 1740 leave 1, which sets off the warning.
    return static_cast<int>(Terminal().timeLimitMinutes - ElapsedSeconds() / 60);
}

bool TimeIsUp()
{
    return VisitHasTimeLimit() && ElapsedSeconds() > static_cast<std::int64_t>(Terminal().timeLimitMinutes) * 60;
}

void CheckTime()
{
    UserStream& out = Caller();
    if (TimeIsUp()) {
        out << "\n";
        ShowScreen("TimeUp");
        out << ColorPair(14) << "Sorry, your time is up.  Please play again tomorrow!\n";
        // Noted before the program ends, because the first note of an ending stands.
        NoteVisitEnd("time used up");
        EndProgram(1);
    }
    TerminalState& state = Terminal();
    if (!state.timeWarningGiven && MinutesLeft() <= 1) {
        state.timeWarningGiven = true;
        out << ColorPair(14) << "Warning:  " << NormalColor
            << "You have less than 1 minute remaining in this door!\n";
    }
}

} // namespace qel
