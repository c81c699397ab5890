#pragma once
// The caller's serial line: a tty opened on the device the BBS brought on
// line, set to raw 8N1 with hardware handshake, with a receive thread that
// moves incoming bytes into a 2048-byte ring.
#include <atomic>
#include <string>
#include <thread>

#include "platform/byte_ring.h"
#include "platform/caller_line.h"

namespace qel {

class SerialPort final : public CallerLine {
public:
    enum class OpenResult { Opened, CannotOpen, CannotSetLine, CannotSetControl, CannotStartThread };

    SerialPort() = default;
    ~SerialPort() override { Close(); }
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens `device` for port `port` (1-9; 0 opens nothing and succeeds, as
    // does a port already open). A baud rate from 50 to 38400 is set; any
    // other keeps the speed the port has.
    OpenResult OpenDevice(int port, const std::string& device, int baud);

    // The same, but a failure writes its message straight to the console
    // and ends the program with code 1.
    void Open(int port, const std::string& device, int baud);

    // "/dev/ttyS0" for port 1.
    static std::string DefaultDevice(int port);

    int Port() const { return port_; }
    bool IsOpen() const override { return fd_ >= 0; }
    bool ByteWaiting() override;
    // Waits while the ring is empty and the line is up; 0 when closed or
    // dropped.
    unsigned char ReadByte() override;
    bool WriteBytes(std::string_view bytes) override;
    bool Stalled() const override { return stalled_; }
    // A write that makes no progress this long (hardware handshake held
    // off for good, say) drops the line.
    void SetSendTimeOut(std::int64_t ms) { sendTimeOutMs_ = ms; }
    // The carrier-detect signal; on a pseudo-terminal, until the far side
    // hangs up.
    bool Carrier() override;
    void Close() override;
    // Readable when the receive thread stored bytes or saw the line drop.
    int WaitDescriptor() const override { return IsOpen() ? wakePipe_[0] : -1; }
    // A port with modem signals is looked at once a second: the carrier
    // can drop without the device hanging up.
    int CarrierCheckMs() const override { return IsOpen() && modemSignals_ ? 1000 : -1; }

    std::size_t Buffered() const { return ring_.Count(); }

private:
    void Receive();
    void Wake();

    int fd_ = -1;
    int port_ = 0;
    int stopPipe_[2] = {-1, -1};
    int wakePipe_[2] = {-1, -1};
    bool modemSignals_ = true;
    std::atomic<bool> hungUp_{false};
    bool stalled_ = false;
    std::int64_t sendTimeOutMs_ = kDefaultSendTimeOutMs;
    std::thread receiver_;
    ByteRing ring_;
};

} // namespace qel
