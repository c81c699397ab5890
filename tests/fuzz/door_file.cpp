// The drop files the boards write, of every kind: any text gives a caller's
// data within the limits the rest of the door relies on. The first byte
// picks the kind (and bit 7 the alias); the rest is the file.
#include <cstdlib>

#include "fuzz_support.h"
#include "terminal/drop_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    constexpr qel::DropFileKind kKinds[] = {qel::DropFileKind::DoorFileVx, qel::DropFileKind::Door32Sys,
                                            qel::DropFileKind::DoorSys, qel::DropFileKind::DorInfo,
                                            qel::DropFileKind::ChainTxt};
    const qel::DropFileKind kind = kKinds[(data[0] & 0x7F) % std::size(kKinds)];
    const bool alias = (data[0] & 0x80) != 0;
    qel::DoorInfo info = qel::ParseDropFile(kind, qel::fuzz::AsText(data + 1, size - 1), alias);
    // The name is cut to the player record's field, whatever the file says.
    if (info.callerName.size() > 31)
        std::abort();
    return 0;
}
