// Loaded into the real qel by a benchmark (LD_PRELOAD): counts the write()
// calls, and the bytes they took, that go to two devices named by the
// environment, the caller's line (QEL_COUNT_LINE) and the sysop's console
// (QEL_COUNT_CONSOLE), and writes the four figures to QEL_COUNT_FILE when
// the program ends normally: "line <writes> <bytes>" and "console <writes>
// <bytes>", one a line.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

struct Count {
    std::atomic<long long> writes{0};
    std::atomic<long long> bytes{0};
};

Count line;
Count console;

using WriteFunction = ssize_t (*)(int, const void*, size_t);

WriteFunction RealWrite()
{
    static WriteFunction real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    return real;
}

// What the descriptor is open on: its path under /proc/self/fd.
std::string PathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[512];
    ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

void Note(int fd, ssize_t written)
{
    const char* linePath = std::getenv("QEL_COUNT_LINE");
    const char* consolePath = std::getenv("QEL_COUNT_CONSOLE");
    const std::string path = PathOf(fd);
    Count* count = nullptr;
    if (linePath != nullptr && path == linePath)
        count = &line;
    else if (consolePath != nullptr && path == consolePath)
        count = &console;
    if (count == nullptr)
        return;
    ++count->writes;
    if (written > 0)
        count->bytes += written;
}

__attribute__((destructor)) void Report()
{
    const char* file = std::getenv("QEL_COUNT_FILE");
    if (file == nullptr)
        return;
    if (std::FILE* out = std::fopen(file, "w")) {
        std::fprintf(out, "line %lld %lld\nconsole %lld %lld\n", line.writes.load(), line.bytes.load(),
                     console.writes.load(), console.bytes.load());
        std::fclose(out);
    }
}

} // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t size)
{
    const ssize_t written = RealWrite()(fd, buffer, size);
    const int error = errno;
    Note(fd, written);
    errno = error;
    return written;
}
