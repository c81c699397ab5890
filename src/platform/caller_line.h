#pragma once
// The caller's line as the door sees it: a byte pipe with a carrier. The
// serial port implements it on a tty, the stream line on standard I/O or a
// socket; tests use a scripted line.
#include <cstdint>
#include <string_view>

namespace qel {

// How long a write to the caller's line may make no progress before the
// line counts as dropped ("Line.SendTimeOut", seconds).
inline constexpr std::int64_t kDefaultSendTimeOutMs = 30'000;

class CallerLine {
public:
    virtual ~CallerLine() = default;

    virtual bool IsOpen() const = 0;
    // True when a received byte can be read without waiting.
    virtual bool ByteWaiting() = 0;
    // The next received byte; 0 when the line is closed or has dropped.
    // Callers ask ByteWaiting first.
    virtual unsigned char ReadByte() = 0;
    // Sends all of the bytes; false when the line could not take them (a
    // dropped line, one that took nothing for its send time-out, or a
    // hang-up or terminate signal that came while it waited).
    [[nodiscard]] virtual bool WriteBytes(std::string_view bytes) = 0;
    // True when the last failed write gave up because the line took
    // nothing for its send time-out.
    virtual bool Stalled() const { return false; }
    // True while the far side is connected.
    virtual bool Carrier() = 0;
    // The same for a wait that reads no keys (another node's turn lock):
    // a hang-up behind keys the caller typed meanwhile shows too, the keys
    // kept for later (a few KiB of them at most).
    virtual bool CarrierBehindKeys() { return Carrier(); }
    virtual void Close() = 0;
    // A descriptor that turns readable when a received byte may be waiting
    // (or the line dropped), so that the key reader can sleep in poll()
    // until then; -1 when the line has none.
    virtual int WaitDescriptor() const { return -1; }
    // How often the carrier must be looked at while the key reader waits,
    // in milliseconds, for a line whose carrier can go without anything on
    // the wait descriptor (a modem's carrier-detect signal); -1 for none.
    virtual int CarrierCheckMs() const { return -1; }
};

} // namespace qel
