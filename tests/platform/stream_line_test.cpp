#include "platform/stream_line.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/utf8_line.h"

namespace qel {
namespace {

// Both ends of a connected stream socket; the line gets one, the test is
// the caller on the other.
struct SocketPair {
    SocketPair() { ok = socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0; }
    ~SocketPair()
    {
        for (int fd : fds)
            if (fd >= 0)
                close(fd);
    }
    void Send(const std::string& bytes) const { ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    // Collects until the far end has been quiet for 50 ms, so an empty result means that nothing
    // came in that time. Testing POLLIN ends the loop on a hang-up that leaves no data.
    std::string Received() const
    {
        std::string out;
        char buffer[512];
        pollfd p{fds[1], POLLIN, 0};
        while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
            ssize_t n = read(fds[1], buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    void CloseCaller()
    {
        close(fds[1]);
        // The destructor skips negative descriptors, so this one is not closed twice.
        fds[1] = -1;
    }
    bool ok = false;
    int fds[2] = {-1, -1};
};

// Takes what is waiting now and stops at the first gap, so the bytes must have been sent before
// the call.
std::string AllKeys(CallerLine& line)
{
    std::string keys;
    while (line.ByteWaiting())
        keys += static_cast<char>(line.ReadByte());
    return keys;
}

TEST(StreamLine, TelnetSocketFiltersInputAndEscapesOutput)
{
    SocketPair pair;
    ASSERT_TRUE(pair.ok);
    StreamLine line(pair.fds[0], pair.fds[0], StreamLine::Protocol::Telnet);
    // Opening in Telnet mode sends the greeting by itself. Reading it here also clears it away, so
    // the later checks see just the newer output.
    EXPECT_EQ(pair.Received(), TelnetFilter::Greeting());
    // The length is given because the data contains a NUL. The first three bytes ask for option
    // 24, CR NUL becomes one CR, and the doubled 0xFF becomes one, which leaves ab, CR, c and
    // 0xFF.
    pair.Send(std::string("\xFF\xFD\x18" "ab\r\0c\xFF\xFF", 10));
    EXPECT_EQ(AllKeys(line), "ab\rc\xFF");
    // The refusal of the unknown option went back at once.
    EXPECT_EQ(pair.Received(), "\xFF\xFC\x18");
    ASSERT_TRUE(line.WriteBytes("x\xFFy"));
    EXPECT_EQ(pair.Received(), "x\xFF\xFFy");
    EXPECT_TRUE(line.Carrier());
    EXPECT_EQ(line.WaitDescriptor(), pair.fds[0]);
}

TEST(StreamLine, RawSocketPassesEveryByte)
{
    SocketPair pair;
    StreamLine line(pair.fds[0], pair.fds[0], StreamLine::Protocol::Plain);
    EXPECT_EQ(pair.Received(), "");
    pair.Send(std::string("\xFF\xFD\x01\r\0", 5));
    EXPECT_EQ(AllKeys(line), std::string("\xFF\xFD\x01\r\0", 5));
    ASSERT_TRUE(line.WriteBytes("\xFF"));
    EXPECT_EQ(pair.Received(), "\xFF");
    line.Close();
    EXPECT_EQ(line.WaitDescriptor(), -1) << "a closed line has nothing to wait on";
}

// Every way a caller's line ends is a hang-up: the socket closed, the
// pipe's writer gone, the pseudo-terminal's master closed.
TEST(StreamLine, EndOfInputIsAHangUp)
{
    {
        SocketPair pair;
        StreamLine line(pair.fds[0], pair.fds[0], StreamLine::Protocol::Telnet);
        pair.Send("k");
        pair.CloseCaller();
        errno = EAGAIN;  // left by an earlier call: no reason to read again
        EXPECT_EQ(AllKeys(line), "k");
        errno = EAGAIN;
        EXPECT_FALSE(line.Carrier()) << "socket";
        EXPECT_FALSE(line.WriteBytes("x"));
    }
    {
        int in[2], out[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        StreamLine line(in[0], out[1], StreamLine::Protocol::Plain);
        EXPECT_TRUE(line.Carrier());
        close(in[1]);
        EXPECT_FALSE(line.Carrier()) << "pipe";
        close(in[0]);
        close(out[0]);
        close(out[1]);
    }
    {
        // A write nobody takes any more: the line dropped, it did not stall.
        int in[2], out[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        StreamLine line(in[0], out[1], StreamLine::Protocol::Plain);
        std::signal(SIGPIPE, SIG_IGN);
        close(out[0]);
        EXPECT_FALSE(line.WriteBytes("x"));
        EXPECT_FALSE(line.Stalled());
        EXPECT_FALSE(line.Carrier());
        for (int fd : {in[0], in[1], out[1]})
            close(fd);
    }
    {
        int master = -1, slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        StreamLine line(slave, slave, StreamLine::Protocol::Plain);
        EXPECT_TRUE(line.Carrier());
        close(master);
        EXPECT_FALSE(line.Carrier()) << "pseudo-terminal";
        close(slave);
    }
}

// A terminal on standard input is the caller's, so it is raw while the
// line is open (no echo, no signals from control-C, no CR LF translation
// either way) and back as it was after.
TEST(StreamLine, TerminalIsRawWhileOpen)
{
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    tcgetattr(slave, &before);
    // Echo has to be on at the start, or finding it off later would prove nothing.
    ASSERT_TRUE(before.c_lflag & ECHO);
    {
        StreamLine line(slave, slave, StreamLine::Protocol::Plain);
        termios t{};
        tcgetattr(slave, &t);
        EXPECT_FALSE(t.c_lflag & (ECHO | ICANON | ISIG));
        EXPECT_FALSE(t.c_oflag & OPOST);
        EXPECT_FALSE(t.c_iflag & ICRNL);
        // In the usual mode control-C would be taken as a signal, and the CR would be read as LF.
        ASSERT_EQ(write(master, "\x03\r", 2), 2);
        pollfd p{slave, POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 1000), 1);
        EXPECT_EQ(AllKeys(line), "\x03\r");
        ASSERT_TRUE(line.WriteBytes("a\r\n"));
        char got[8] = {};
        // Exactly three bytes: output processing would have put another CR before the LF and made
        // it four.
        EXPECT_EQ(read(master, got, sizeof got), 3);
        EXPECT_STREQ(got, "a\r\n");
    }
    // The line has been destroyed by now, which restored the settings but left the slave open, so
    // they can be read.
    termios after{};
    tcgetattr(slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    close(master);
    close(slave);
}

TEST(StreamLine, DescriptorKinds)
{
    SocketPair pair;
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_EQ(KindOfDescriptor(pair.fds[0]), DescriptorKind::Socket);
    EXPECT_EQ(KindOfDescriptor(slave), DescriptorKind::Terminal);
    EXPECT_EQ(KindOfDescriptor(ends[0]), DescriptorKind::Other);
    close(ends[0]);
    EXPECT_EQ(KindOfDescriptor(ends[0]), DescriptorKind::Missing);
    EXPECT_EQ(KindOfDescriptor(-1), DescriptorKind::Missing);
    // Standard input is a descriptor like any other.
    struct stat in {};
    if (fstat(0, &in) == 0) {
        EXPECT_NE(KindOfDescriptor(0), DescriptorKind::Missing);
    }
    // Two descriptors of one file are the same file; the ends of a pipe,
    // or a closed descriptor, are not.
    const int copy = dup(slave);
    EXPECT_TRUE(SameFile(slave, copy));
    EXPECT_TRUE(SameFile(copy, slave));
    EXPECT_FALSE(SameFile(slave, master));
    EXPECT_FALSE(SameFile(ends[1], slave));
    char first[] = "/tmp/qel-same-XXXXXX";
    char second[] = "/tmp/qel-same-XXXXXX";
    const int a = mkstemp(first);
    const int b = mkstemp(second);
    EXPECT_FALSE(SameFile(a, b)) << "two files of one file system";
    for (char* name : {first, second})
        unlink(name);
    close(a);
    close(b);
    EXPECT_FALSE(SameFile(-1, slave)) << "no descriptor";
    EXPECT_FALSE(SameFile(slave, -1)) << "no descriptor";
    close(copy);
    close(ends[1]);
    close(master);
    close(slave);
}

TEST(Utf8Line, TranslatesBothWays)
{
    SocketPair pair;
    StreamLine socket(pair.fds[0], pair.fds[0], StreamLine::Protocol::Plain);
    Utf8Line line(socket);
    ASSERT_TRUE(line.WriteBytes("\x1b[1;33m\xC9\xCD\xBB \x82"));
    EXPECT_EQ(pair.Received(), "\x1b[1;33m\u2554\u2550\u2557 \u00E9");
    // A character split between two reads arrives whole.
    pair.Send("Ren\xC3");
    EXPECT_EQ(AllKeys(line), "Ren");
    pair.Send("\xA9\r");
    EXPECT_EQ(AllKeys(line), "\x82\r");
    // A sequence broken off is a "?" and then the byte that broke it.
    pair.Send("\xC3" "a");
    EXPECT_EQ(AllKeys(line), "?a");
    EXPECT_EQ(line.ReadByte(), 0) << "nothing left: 0";
}

// A caller who types while nothing reads keys and then hangs up: the
// plain carrier check stops at the keys, the check behind them sees the
// hang-up, and the keys are still there to read.
TEST(StreamLine, AHangUpBehindUnreadKeysShowsToTheCheckBehindThem)
{
    SocketPair pair;
    ASSERT_TRUE(pair.ok);
    StreamLine line(pair.fds[0], pair.fds[0], StreamLine::Protocol::Plain);
    pair.Send("abc");
    EXPECT_TRUE(line.ByteWaiting());
    pair.CloseCaller();
    EXPECT_TRUE(line.Carrier()) << "keys first, as a key wait reads them";
    EXPECT_FALSE(line.CarrierBehindKeys());
    EXPECT_EQ(AllKeys(line), "abc");
    EXPECT_EQ(line.ReadByte(), 0) << "nothing left: 0";

    // Behind keys of several reads, up to the 4 KiB held ahead.
    SocketPair more;
    ASSERT_TRUE(more.ok);
    StreamLine flooded(more.fds[0], more.fds[0], StreamLine::Protocol::Plain);
    const std::string keys(3000, 'k');
    more.Send(keys);
    EXPECT_TRUE(flooded.ByteWaiting());
    more.CloseCaller();
    EXPECT_FALSE(flooded.CarrierBehindKeys());
    EXPECT_EQ(AllKeys(flooded), keys);
}

} // namespace
} // namespace qel
