#include "platform/descriptor_io.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/signals.h"

namespace qel {

namespace {

// How often a blocked write wakes to look at the clock and the signals.
constexpr int kWakeEveryMs = 200;

bool WaitWritable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLOUT, 0};
    int ready = poll(&p, 1, timeoutMs);
    return (ready > 0 && (p.revents & POLLOUT)) || (ready < 0 && errno == EINTR);
}

extern "C" void WakeWriter(int) {}

// SIGALRM only interrupts the write (no SA_RESTART); its handler does
// nothing. The serial receive thread blocks every signal, so the timer
// reaches the thread that writes.
void InstallWakeHandler()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = WakeWriter;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, nullptr);
        return true;
    }();
    (void)installed;
}

// Arms the process's interval timer for the life of one send.
class WakeTimer {
public:
    WakeTimer()
    {
        InstallWakeHandler();
        itimerval every{{0, kWakeEveryMs * 1000}, {0, kWakeEveryMs * 1000}};
        setitimer(ITIMER_REAL, &every, nullptr);
    }
    ~WakeTimer()
    {
        itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
    }
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;
};

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool WriteAllBytes(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitWritable(fd, -1))))
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

SendResult SendAllBytes(int fd, std::string_view bytes, std::int64_t stallMs)
{
    if (bytes.empty())
        return SendResult::Sent;
    WakeTimer timer;
    std::int64_t lastProgress = NowMs();
    for (;;) {
        if (EndSignalPending())
            return SendResult::Signalled;
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            if (bytes.empty())
                return SendResult::Sent;
            lastProgress = NowMs();
            continue;
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return SendResult::Failed;
        if (errno != EINTR)
            (void)WaitWritable(fd, kWakeEveryMs);
        if (NowMs() - lastProgress >= stallMs)
            return SendResult::Stalled;
    }
}

} // namespace qel
