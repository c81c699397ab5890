// The door drop file the board writes: any text gives a caller's data
// within the limits the rest of the door relies on.
#include <cstdlib>

#include "fuzz_support.h"
#include "terminal/door_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qel::DoorInfo info = qel::ParseDoorFile(qel::fuzz::AsText(data, size));
    // The name is cut to its field, and nothing the file says can widen it.
    if (info.callerName.size() > 31)
        std::abort();
    return 0;
}
