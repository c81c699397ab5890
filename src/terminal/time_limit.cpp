#include "terminal/time_limit.h"

#include "platform/exit_hooks.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/text_file.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

bool HasLimit(int minutes) { return minutes >= 0 && minutes < 1000; }

std::int64_t ElapsedSeconds() { return static_cast<std::int64_t>(Now()) - StartTime(); }

} // namespace

int MinutesLeft()
{
    int limit = Terminal().timeLimitMinutes;
    if (!HasLimit(limit))
        return 999;
    return static_cast<int>(limit - ElapsedSeconds() / 60);
}

bool TimeIsUp()
{
    int limit = Terminal().timeLimitMinutes;
    return HasLimit(limit) && ElapsedSeconds() > static_cast<std::int64_t>(limit) * 60;
}

void CheckTime()
{
    UserStream& out = Caller();
    if (TimeIsUp()) {
        out << "\n";
        ShowScreen("TimeUp");
        out << ColorPair(14) << "Sorry, your time is up.  Please play again tomorrow!\n";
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
