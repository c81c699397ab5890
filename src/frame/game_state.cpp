/*
 * An unnamed BBS counts as not reset, even when the record is valid.
 */
#include "frame/game_state.h"

#include "storage/galaxy/system_record.h"

namespace qel {

bool GameIsReset()
{
    const SystemRecord& system = System();
    return system.IsValid() && !system.BbsName().empty();
}

} // namespace qel
