#include "frame/game_state.h"

#include "platform/error_sink.h"
#include "platform/files.h"
#include "storage/galaxy/system_record.h"

namespace qel {

bool GameIsReset()
{
    // A directory that was never reset has no system record to miss: its
    // absence is no error worth a line of the log.
    if (!FileExists(kSystemFile)) {
        const DivertedErrors quiet(nullptr);
        (void)System();
    }
    const SystemRecord& system = System();
    return system.IsValid() && !system.BbsName().empty();
}

} // namespace qel
