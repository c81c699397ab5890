#pragma once
// A caller's line on descriptors the board handed over: standard input and
// output (a pseudo-terminal or pipes), or an inherited socket, with or
// without the telnet protocol. Bytes are read in the main thread when the
// key reader asks; a read of end of file, EIO, a reset connection or POLLHUP
// is a hang-up, and so is a write that fails.
#include <deque>
#include <memory>
#include <string>

#include "platform/caller_line.h"
#include "platform/host_console.h"
#include "platform/telnet_filter.h"

namespace qel {

class StreamLine final : public CallerLine {
public:
    enum class Protocol { Plain, Telnet };

    // Reads `in` and writes `out` (the same descriptor for a socket). A
    // terminal on `in` is put into raw mode until the line closes; a telnet
    // line sends its greeting at once. The descriptors stay open. A write
    // that makes no progress for `sendTimeOutMs` drops the line.
    StreamLine(int in, int out, Protocol protocol, std::int64_t sendTimeOutMs = kDefaultSendTimeOutMs);
    ~StreamLine() override { Close(); }
    StreamLine(const StreamLine&) = delete;
    StreamLine& operator=(const StreamLine&) = delete;

    bool IsOpen() const override { return open_; }
    bool ByteWaiting() override;
    unsigned char ReadByte() override;
    bool WriteBytes(std::string_view bytes) override;
    bool Stalled() const override { return stalled_; }
    bool Carrier() override;
    bool CarrierBehindKeys() override;
    void Close() override;
    int WaitDescriptor() const override { return open_ ? in_ : -1; }

private:
    void Receive();
    bool Send(std::string_view bytes);

    int in_;
    int out_;
    Protocol protocol_;
    std::int64_t sendTimeOutMs_;
    bool open_ = true;
    bool stalled_ = false;
    bool hungUp_ = false;
    std::unique_ptr<RawTerminal> raw_;
    TelnetFilter telnet_;
    std::deque<char> keys_;
};

// What a descriptor named by the board is.
enum class DescriptorKind { Missing, Socket, Terminal, Other };
DescriptorKind KindOfDescriptor(int fd);
// True when both descriptors are open on the same file or device.
bool SameFile(int a, int b);

} // namespace qel
