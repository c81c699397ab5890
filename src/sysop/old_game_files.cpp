#include "sysop/old_game_files.h"

#include "platform/files.h"
#include "storage/stream_file.h"

namespace qel {

std::string DailyNewsFile(int day)
{
    std::string name = "NEWS/NEWS_.MSG";
    name[9] = static_cast<char>('0' + day);
    return name;
}

void DeleteDailyNews()
{
    for (int day = 0; day <= 9; ++day)
        (void)RemoveFile(DailyNewsFile(day));
}

// FIXME: today's news has no stream to write to yet, so the reset writes
// no masthead and no "The game was reset.".
void WriteResetNews() {}

void EmptyOldGameStreams()
{
    // A sweep that keeps nothing leaves an empty stream behind.
    for (const char* stream : kOldGameStreams) {
        StreamFile sweep;
        sweep.Open(stream);
        (void)sweep.Close();
    }
}

} // namespace qel
