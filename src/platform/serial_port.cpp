#include "platform/serial_port.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

#include "platform/descriptor_io.h"
#include "platform/exit_hooks.h"
#include "platform/line_speed.h"

namespace qel {

namespace {

constexpr int kLowestBaud = 50;
constexpr int kHighestBaud = 38400;

struct Speed {
    int baud;
    speed_t code;
};

constexpr Speed kSpeeds[] = {
    {50, B50},     {75, B75},     {110, B110},   {134, B134},   {150, B150},     {200, B200},
    {300, B300},   {600, B600},   {1200, B1200}, {1800, B1800}, {2400, B2400},   {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400},
};

// The speed code of a standard baud rate; B0 for the others.
speed_t SpeedCode(int baud)
{
    for (const Speed& s : kSpeeds)
        if (s.baud == baud)
            return s.code;
    return B0;
}

bool SetLine(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | HUPCL);
    t.c_cflag |= CS8 | CREAD;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

bool SetControl(int fd, int baud)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // Any speed in the range: a standard one by its code, so that every
    // program reading the port's settings sees it, any other (14400) as an
    // exact rate. Outside the range the port keeps the speed the BBS set.
    bool inRange = baud >= kLowestBaud && baud <= kHighestBaud;
    speed_t code = SpeedCode(baud);
    if (inRange && code != B0) {
        cfsetispeed(&t, code);
        cfsetospeed(&t, code);
    }
    if (tcsetattr(fd, TCSANOW, &t) != 0)
        return false;
    return !inRange || code != B0 || SetExactLineSpeed(fd, baud);
}

bool MakePipe(int ends[2])
{
    if (pipe(ends) != 0)
        return false;
    for (int i = 0; i < 2; ++i)
        fcntl(ends[i], F_SETFL, fcntl(ends[i], F_GETFL) | O_NONBLOCK);
    return true;
}

void ClosePipe(int ends[2])
{
    for (int i = 0; i < 2; ++i) {
        if (ends[i] >= 0)
            ::close(ends[i]);
        ends[i] = -1;
    }
}

[[noreturn]] void Fatal(const char* message)
{
    std::fputs(message, stdout);
    std::fflush(stdout);
    EndProgram(1);
}

constexpr int kStepMs = 20;

} // namespace

std::string SerialPort::DefaultDevice(int port) { return "/dev/ttyS" + std::to_string(port - 1); }

SerialPort::OpenResult SerialPort::OpenDevice(int port, const std::string& device, int baud)
{
    if (IsOpen() || port == 0)
        return OpenResult::Opened;
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return OpenResult::CannotOpen;
    // Only one program talks to the caller: nobody else may open the line now.
    ioctl(fd, TIOCEXCL);
    if (!SetLine(fd)) {
        ::close(fd);
        return OpenResult::CannotSetLine;
    }
    if (!SetControl(fd, baud)) {
        ::close(fd);
        return OpenResult::CannotSetControl;
    }
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    int status = 0;
    modemSignals_ = ioctl(fd, TIOCMGET, &status) == 0;
    if (!MakePipe(stopPipe_) || !MakePipe(wakePipe_)) {
        ClosePipe(stopPipe_);
        ::close(fd);
        return OpenResult::CannotStartThread;
    }
    fd_ = fd;
    port_ = port;
    hungUp_ = false;
    ring_.Clear();
    // Signals from outside go to the main thread, whose wait for a key
    // they cut short; the receive thread starts with every signal blocked.
    sigset_t all, was;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &was);
    bool started = true;
    try {
        receiver_ = std::thread(&SerialPort::Receive, this);
    } catch (const std::system_error&) {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &was, nullptr);
    if (!started) {
        Close();
        return OpenResult::CannotStartThread;
    }
    if (modemSignals_) {
        int dtr = TIOCM_DTR;
        ioctl(fd, TIOCMBIS, &dtr);
    }
    return OpenResult::Opened;
}

void SerialPort::Open(int port, const std::string& device, int baud)
{
    switch (OpenDevice(port, device, baud)) {
    case OpenResult::Opened: return;
    case OpenResult::CannotOpen: Fatal("Cannot open com port\r\n");
    case OpenResult::CannotSetLine: Fatal("Cannot set line settings\r\n");
    case OpenResult::CannotSetControl: Fatal("Cannot device control block info\r\n");
    case OpenResult::CannotStartThread: Fatal("Cannot create receive thread.\r\n");
    }
}

// Moves received bytes into the ring until the port closes or the line
// drops. While the ring is full nothing is read, so bytes wait in the
// device rather than overwrite unread ones.
void SerialPort::Receive()
{
    unsigned char chunk[256];
    for (;;) {
        bool room = ring_.Room() > 0;
        pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {fd_, static_cast<short>(room ? POLLIN : 0), 0}};
        int ready = poll(fds, 2, room ? -1 : kStepMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || fds[0].revents != 0)
            return;
        if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            if (!(fds[1].revents & POLLIN)) {
                hungUp_ = true;
                Wake();
                return;
            }
        }
        if (!room || !(fds[1].revents & POLLIN))
            continue;
        ssize_t n = ::read(fd_, chunk, ring_.Room() < sizeof chunk ? ring_.Room() : sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            hungUp_ = true;
            Wake();
            return;
        }
        ring_.Put(chunk, static_cast<std::size_t>(n));
        Wake();
    }
}

void SerialPort::Wake()
{
    char byte = 1;
    // A full pipe has woken the reader already.
    (void)!::write(wakePipe_[1], &byte, 1);
}

bool SerialPort::ByteWaiting()
{
    if (!IsOpen())
        return false;
    if (!ring_.Empty())
        return true;
    // Drain the wake-ups first and look again: a byte stored after the
    // drain writes a new wake-up, so a reader that sleeps on the pipe now
    // never misses it.
    char drained[64];
    while (::read(wakePipe_[0], drained, sizeof drained) > 0) {
    }
    return !ring_.Empty();
}

unsigned char SerialPort::ReadByte()
{
    unsigned char byte = 0;
    while (IsOpen()) {
        if (ring_.Take(byte))
            return byte;
        if (hungUp_)
            return 0;
        usleep(kStepMs * 1000);
    }
    return 0;
}

bool SerialPort::WriteBytes(std::string_view bytes)
{
    if (!IsOpen())
        return true;
    SendResult result = SendAllBytes(fd_, bytes, sendTimeOutMs_);
    if (result == SendResult::Sent)
        return true;
    stalled_ = result == SendResult::Stalled;
    hungUp_ = true;
    return false;
}

bool SerialPort::Carrier()
{
    if (!IsOpen() || hungUp_)
        return false;
    if (!modemSignals_)
        return true;
    int status = 0;
    if (ioctl(fd_, TIOCMGET, &status) != 0)
        return true;
    return (status & TIOCM_CD) != 0;
}

void SerialPort::Close()
{
    if (receiver_.joinable()) {
        char stop = 1;
        (void)!::write(stopPipe_[1], &stop, 1);
        receiver_.join();
    }
    ClosePipe(stopPipe_);
    ClosePipe(wakePipe_);
    // Output the far side never took would hold close() until the
    // driver's closing wait ran out; a line that dropped has no use for it.
    if (fd_ >= 0 && hungUp_)
        (void)tcflush(fd_, TCOFLUSH);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    port_ = 0;
}

} // namespace qel
