#include "platform/descriptor_io.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace qel {

namespace {

bool WaitWritable(int fd)
{
    pollfd p{fd, POLLOUT, 0};
    int ready = poll(&p, 1, -1);
    return (ready > 0 && (p.revents & POLLOUT)) || (ready < 0 && errno == EINTR);
}

} // namespace

bool WriteAllBytes(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitWritable(fd))))
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace qel
