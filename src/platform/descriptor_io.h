#pragma once
// Writing a whole run of bytes to a descriptor: to a file, and to a
// caller's line, which may stop taking bytes at any time.
#include <cstdint>
#include <string_view>

namespace qel {

// Writes every byte, again after a signal and, on a descriptor left
// non-blocking, once it takes bytes again. False when the write failed
// (a dropped line, a closed pipe).
[[nodiscard]] bool WriteAllBytes(int fd, std::string_view bytes);

enum class SendResult {
    Sent,       // every byte went
    Failed,     // the write failed (a dropped line, a closed pipe)
    Stalled,    // nothing went for the whole time allowed
    Signalled,  // a hang-up or terminate signal arrived meanwhile
};

// Writes every byte to a caller's line (a socket, pipe, terminal or serial
// device), but never waits for ever: it gives up once the line has taken
// nothing for `stallMs`, and as soon as SIGHUP or SIGTERM has been noted.
// A write blocked in the kernel is cut short a few times a second by a
// timer signal so that both are seen, whatever kind the descriptor is and
// whether it is blocking or not; the descriptor's own flags are left alone.
[[nodiscard]] SendResult SendAllBytes(int fd, std::string_view bytes, std::int64_t stallMs);

} // namespace qel
