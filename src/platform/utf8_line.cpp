#include "platform/utf8_line.h"

namespace qel {

// Takes bytes from the line until a character is complete or none is left
// (half a character waits for the rest).
bool Utf8Line::ByteWaiting()
{
    while (decoded_.empty() && inner_.ByteWaiting())
        decoder_.Feed(inner_.ReadByte(), decoded_);
    return !decoded_.empty();
}

unsigned char Utf8Line::ReadByte()
{
    if (!ByteWaiting())
        return 0;
    auto byte = static_cast<unsigned char>(decoded_.front());
    decoded_.erase(0, 1);
    return byte;
}

} // namespace qel
