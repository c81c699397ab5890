#pragma once
// The keys in what a caller's terminal sends, as pure code: it is fed the
// bytes as they arrive and the time, and hands out keys.
//
// Enter is one key however the terminal sends it: a CR followed by NUL or
// LF (the telnet convention, which board bridges pass on to doors on
// standard I/O) is one CR. A NUL or LF on its own stays what it is.
//
// The escape sequences of the caller's cursor and editing keys (ESC [ A,
// ESC O A, ESC [ 3 ~ and the like) become the same key codes as the local
// keyboard's (scan code times 256); a lone ESC is the Escape key once a
// short wait has passed with nothing after it, and ESC followed by another
// key is Escape and that key (a caller has no Alt keys).
#include <cstdint>

#include "platform/key_decoder.h"

namespace qel {

// Drops the byte after a CR when it is NUL or LF.
class EnterCollapse {
public:
    // False when `byte` is the second half of an Enter.
    bool Keep(unsigned char byte)
    {
        bool afterCr = afterCr_;
        afterCr_ = byte == '\r';
        return !(afterCr && (byte == '\0' || byte == '\n'));
    }

private:
    bool afterCr_ = false;
};

class LineKeys {
public:
    // Long enough for a sequence split across packets of a slow line.
    static constexpr std::int64_t kEscapeWaitMs = 250;

    void Feed(unsigned char byte, std::int64_t nowMs)
    {
        if (enter_.Keep(byte))
            decoder_.Feed(byte, nowMs);
    }
    void Tick(std::int64_t nowMs) { decoder_.Tick(nowMs); }
    bool HasKey() const { return decoder_.HasKey(); }
    // A character, or an extended key's scan code times 256; 0 when none.
    int TakeKey() { return decoder_.TakeKey(); }
    // Milliseconds until a waiting escape is settled; -1 when none waits.
    std::int64_t DueMs(std::int64_t nowMs) const { return decoder_.DueMs(nowMs); }

private:
    EnterCollapse enter_;
    KeyDecoder decoder_{kEscapeWaitMs, AltKeys::Separate};
};

} // namespace qel
