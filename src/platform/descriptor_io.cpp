/*
 * Writes a run of bytes to a descriptor, carrying on after partial writes, interruptions and full
 * buffers. WriteAllBytes waits without limit, while SendAllBytes runs under a WakeTimer and checks
 * between writes for an end signal and for the time since its last progress.
 */
#include "platform/descriptor_io.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

#include "platform/signals.h"
#include "platform/wake_timer.h"

namespace qel {

namespace {

bool WaitWritable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLOUT, 0};
    int ready = poll(&p, 1, timeoutMs);
    // An interrupted poll counts as ready, so that the caller simply tries its write again.
    return (ready > 0 && (p.revents & POLLOUT)) || (ready < 0 && errno == EINTR);
}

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
            // Progress restarts the allowance: with stallMs at 30,000, a line that takes one byte
            // every 20 seconds never stalls.
            lastProgress = NowMs();
            continue;
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return SendResult::Failed;
        // The result is ignored because the next pass looks at the signals again and the write
        // itself shows whether the line still works.
        if (errno != EINTR)
            (void)WaitWritable(fd, kWakeEveryMs);
        if (NowMs() - lastProgress >= stallMs)
            return SendResult::Stalled;
    }
}

} // namespace qel
