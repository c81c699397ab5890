#include "platform/descriptor_io.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/signals.h"

namespace qel {
namespace {

using SteadyClock = std::chrono::steady_clock;

long long MsSince(SteadyClock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count();
}

// A blocking pipe nobody reads: more bytes than it holds hold the write up.
struct Pipe {
    Pipe() { ok = pipe(fds) == 0; }
    ~Pipe()
    {
        for (int fd : fds)
            if (fd >= 0)
                close(fd);
    }
    std::size_t Capacity() const { return static_cast<std::size_t>(fcntl(fds[1], F_GETPIPE_SZ)); }
    int fds[2] = {-1, -1};
    bool ok = false;
};

TEST(SendAllBytes, ALineThatTakesEverythingGetsEverything)
{
    Pipe line;
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(SendAllBytes(line.fds[1], "hello", 1'000), SendResult::Sent);
    char got[8] = {};
    ASSERT_EQ(read(line.fds[0], got, sizeof got), 5);
    EXPECT_EQ(std::string(got, 5), "hello");
    close(line.fds[0]);
    line.fds[0] = -1;
    std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(SendAllBytes(line.fds[1], "gone", 1'000), SendResult::Failed);
}

// A non-blocking pipe that fills up: the write waits until the reader
// has made room, through a signal that cuts the wait short, and every byte
// arrives once, in order.
TEST(WriteAllBytes, WaitsOnADescriptorLeftNonBlockingUntilItTakesEverything)
{
    InstallSignalHandlers();
    Pipe line;
    ASSERT_TRUE(line.ok);
    ASSERT_EQ(fcntl(line.fds[1], F_SETFL, fcntl(line.fds[1], F_GETFL) | O_NONBLOCK), 0);
    std::string bytes(line.Capacity() * 3, 'x');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 23);
    std::string got;
    std::thread reader([&] {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(getpid(), SIGHUP);  // the writer is waiting for room now
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        char buffer[4096];
        while (got.size() < bytes.size()) {
            ssize_t n = read(line.fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
    });
    EXPECT_TRUE(WriteAllBytes(line.fds[1], bytes));
    close(line.fds[1]);  // the reader sees the end even after a write that gave up
    line.fds[1] = -1;
    reader.join();
    (void)TakePendingSignal();
    EXPECT_TRUE(got == bytes) << got.size() << " of " << bytes.size() << " bytes";
}

TEST(WriteAllBytes, APipeNobodyReadsFails)
{
    Pipe line;
    ASSERT_TRUE(line.ok);
    EXPECT_TRUE(WriteAllBytes(line.fds[1], "1"));  // a single byte is a whole write
    close(line.fds[0]);
    line.fds[0] = -1;
    std::signal(SIGPIPE, SIG_IGN);
    EXPECT_FALSE(WriteAllBytes(line.fds[1], "gone"));
}

// The bound counts from the last byte the line took: a writer that made
// progress and then stalled gives up one bound after it stalled.
TEST(SendAllBytes, AStalledLineIsGivenUpAfterTheBound)
{
    Pipe line;
    ASSERT_TRUE(line.ok);
    const std::string bytes(line.Capacity() * 2, 'x');
    const auto start = SteadyClock::now();
    EXPECT_EQ(SendAllBytes(line.fds[1], bytes, 400), SendResult::Stalled);
    EXPECT_GE(MsSince(start), 400);
    EXPECT_LT(MsSince(start), 2'000);
}

// A hang-up or terminate signal cuts a write short within a wake-up;
// an interrupt does not.
TEST(SendAllBytes, HangUpAndTerminateEndAHeldUpWrite)
{
    InstallSignalHandlers();
    for (int number : {SIGHUP, SIGTERM}) {
        Pipe line;
        ASSERT_TRUE(line.ok);
        const std::string bytes(line.Capacity() * 2, 'x');
        std::thread board([number] {
            // The signal is the writer's to see, not this thread's.
            sigset_t all;
            sigfillset(&all);
            pthread_sigmask(SIG_BLOCK, &all, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(getpid(), number);
        });
        const auto start = SteadyClock::now();
        EXPECT_EQ(SendAllBytes(line.fds[1], bytes, 30'000), SendResult::Signalled) << number;
        EXPECT_LT(MsSince(start), 1'000) << number;
        board.join();
        EXPECT_NE(TakePendingSignal(), PendingSignal::None) << "the signal is left for the key reader";
    }
}

} // namespace
} // namespace qel
