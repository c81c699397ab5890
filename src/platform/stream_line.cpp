#include "platform/stream_line.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor_io.h"

namespace qel {

namespace {

constexpr std::size_t kChunk = 512;
// The most keys read ahead while nothing reads them.
constexpr std::size_t kMostAhead = 8 * kChunk;

} // namespace

StreamLine::StreamLine(int in, int out, Protocol protocol, std::int64_t sendTimeOutMs)
    : in_(in), out_(out), protocol_(protocol), sendTimeOutMs_(sendTimeOutMs)
{
    // Pipes and sockets have no terminal mode to change, so raw_ stays null for them and Close
    // skips the restore.
    if (isatty(in_))
        raw_ = std::make_unique<RawTerminal>(in_, RawTerminal::Output::Raw);
    if (protocol_ == Protocol::Telnet)
        (void)Send(TelnetFilter::Greeting());
}

// One read at most: a caller who floods the line cannot keep the program
// reading, and the keys held stay within one chunk.
void StreamLine::Receive()
{
    if (!open_ || hungUp_)
        return;
    // A zero timeout makes this a check that never waits.
    pollfd p{in_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0)
        return;
    if (!(p.revents & POLLIN)) {
        // POLLHUP or POLLERR with nothing left to read.
        hungUp_ = true;
        return;
    }
    char chunk[kChunk];
    ssize_t n = ::read(in_, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    // Zero is end of file; errors other than the passing ones above also count as a hang-up.
    if (n <= 0) {
        hungUp_ = true;
        return;
    }
    std::string_view received(chunk, static_cast<std::size_t>(n));
    if (protocol_ == Protocol::Plain) {
        keys_.insert(keys_.end(), received.begin(), received.end());
        return;
    }
    // A chunk may hold nothing but telnet commands, so the queue can still be empty after a
    // successful read. Replies go out at once and may themselves mark the line as hung up.
    std::string keys, replies;
    telnet_.Feed(received, keys, replies);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    if (!replies.empty())
        (void)Send(replies);
}

bool StreamLine::ByteWaiting()
{
    // Reading only when the queue is empty is what keeps it within one chunk.
    if (keys_.empty())
        Receive();
    return open_ && !keys_.empty();
}

unsigned char StreamLine::ReadByte()
{
    if (!ByteWaiting())
        return 0;
    auto byte = static_cast<unsigned char>(keys_.front());
    keys_.pop_front();
    return byte;
}

bool StreamLine::Send(std::string_view bytes)
{
    SendResult result = SendAllBytes(out_, bytes, sendTimeOutMs_);
    if (result == SendResult::Sent)
        return true;
    // Tells a write that timed out from one that failed; both end the line.
    stalled_ = result == SendResult::Stalled;
    hungUp_ = true;
    return false;
}

bool StreamLine::WriteBytes(std::string_view bytes)
{
    // A closed line swallows output and reports success, whereas a dropped one reports failure.
    if (!open_)
        return true;
    if (hungUp_)
        return false;
    if (protocol_ == Protocol::Telnet)
        return Send(TelnetFilter::Escape(bytes));
    return Send(bytes);
}

// While keys are queued no read is made, so a hang-up behind them shows only once they have been
// taken.
bool StreamLine::Carrier()
{
    if (!open_)
        return false;
    // A hang-up shows when reading, so look before answering.
    if (keys_.empty())
        Receive();
    return !hungUp_;
}

bool StreamLine::CarrierBehindKeys()
{
    // Each read takes one chunk; the end of the line comes after the keys.
    while (open_ && !hungUp_ && keys_.size() < kMostAhead) {
        const std::size_t before = keys_.size();
        Receive();
        if (keys_.size() == before)
            break;
    }
    return open_ && !hungUp_;
}

void StreamLine::Close()
{
    if (!open_)
        return;
    // Set first so that a second call, such as the destructor's, returns early. The descriptors
    // themselves are left open.
    open_ = false;
    if (raw_)
        raw_->Restore();
    keys_.clear();
}

DescriptorKind KindOfDescriptor(int fd)
{
    struct stat st {};
    if (fd < 0 || fcntl(fd, F_GETFD) < 0 || fstat(fd, &st) != 0)
        return DescriptorKind::Missing;
    if (S_ISSOCK(st.st_mode))
        return DescriptorKind::Socket;
    if (isatty(fd))
        return DescriptorKind::Terminal;
    return DescriptorKind::Other;
}

} // namespace qel

namespace qel {

bool SameFile(int a, int b)
{
    struct stat first {}, second {};
    if (fstat(a, &first) != 0 || fstat(b, &second) != 0)
        return false;
    // An inode number is unique only within its device, so both must match.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace qel
