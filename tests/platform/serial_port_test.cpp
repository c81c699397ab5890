#include "platform/serial_port.h"

#include "platform/line_speed.h"

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace qel {
namespace {

// A pseudo-terminal pair: the port opens the slave by name, the test is the
// caller on the master side.
class PtyPair {
public:
    // If openpty fails the name stays empty and both descriptors stay -1, which a test can detect
    // through Name().
    PtyPair()
    {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0)
            name_ = name;
    }
    ~PtyPair()
    {
        CloseMaster();
        if (slave_ >= 0)
            close(slave_);
    }
    const std::string& Name() const { return name_; }
    // The test's own slave descriptor lets it read back the line settings that the port made on
    // the same terminal.
    int Slave() const { return slave_; }
    // A write may take just part of the data, so the loop continues from where it stopped. The
    // assertion leaves this function alone, not the calling test.
    void Send(const std::string& bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
            ASSERT_GT(n, 0);
            done += static_cast<std::size_t>(n);
        }
    }
    // Gives back whatever has come by the deadline, so missing bytes show up as a failed
    // comparison instead of a hang. One read can take up to 512 bytes, so the result may be longer
    // than count.
    std::string Receive(std::size_t count, int timeoutMs = 2000)
    {
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                char buffer[512];
                ssize_t n = read(master_, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                out.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return out;
    }
    void CloseMaster()
    {
        if (master_ >= 0)
            close(master_);
        // Marks the descriptor as gone, so that the destructor does not close the same number a
        // second time.
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

// Tries the condition every 5 ms and gives false once the time is up. The condition is tested
// before the clock, so one that already holds succeeds without a sleep.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 3000)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(ByteRing, HoldsItsCapacityAndRefusesMore)
{
    ByteRing ring;
    std::vector<unsigned char> bytes(3000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    EXPECT_EQ(ring.Put(bytes.data(), 2000), 2000u);
    EXPECT_EQ(ring.Put(bytes.data() + 2000, 1000), 48u);
    EXPECT_EQ(ring.Count(), 2048u);
    unsigned char b = 0;
    for (std::size_t i = 0; i < 2048; ++i) {
        ASSERT_TRUE(ring.Take(b));
        ASSERT_EQ(b, bytes[i]) << i;
    }
    EXPECT_FALSE(ring.Take(b));
    // Wrapping around the end keeps the order.
    EXPECT_EQ(ring.Put(bytes.data(), 100), 100u);
    ASSERT_TRUE(ring.Take(b));
    EXPECT_EQ(b, bytes[0]);
    // Past the end the room is still what is free: 2048 less the 99 unread.
    EXPECT_EQ(ring.Put(bytes.data(), 3000), 1949u);
    EXPECT_EQ(ring.Count(), 2048u);
}

TEST(SerialPort, PortZeroOpensNothing)
{
    SerialPort port;
    // Port 0 counts as opened although it has no device: the path given here does not exist, and
    // the call still succeeds.
    EXPECT_EQ(port.OpenDevice(0, "/dev/nonexistent", 2400), SerialPort::OpenResult::Opened);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Carrier());
    EXPECT_EQ(port.ReadByte(), 0);
    EXPECT_EQ(SerialPort::DefaultDevice(1), "/dev/ttyS0");
}

TEST(SerialPort, MissingDeviceFails)
{
    SerialPort port;
    EXPECT_EQ(port.OpenDevice(1, "/dev/qel-no-such-port", 2400), SerialPort::OpenResult::CannotOpen);
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPort, BytesBothWaysAndNoTranslation)
{
    PtyPair pty;
    ASSERT_FALSE(pty.Name().empty());
    SerialPort port;
    ASSERT_EQ(port.OpenDevice(2, pty.Name(), 2400), SerialPort::OpenResult::Opened);
    EXPECT_EQ(port.Port(), 2);
    EXPECT_TRUE(port.Carrier());
    // A terminal in its usual mode would turn the CR into LF, take control-C as an interrupt and
    // swallow 0x11 as a flow control character.
    pty.Send("ab\r\x03\x11");
    // All five bytes must be in before the loop below, which stops as soon as it finds nothing
    // waiting.
    ASSERT_TRUE(WaitFor([&] { return port.Buffered() == 5; }));
    std::string got;
    while (port.ByteWaiting())
        got += static_cast<char>(port.ReadByte());
    EXPECT_EQ(got, "ab\r\x03\x11");
    ASSERT_TRUE(port.WriteBytes("hi\r\n\xC4"));
    EXPECT_EQ(pty.Receive(5), "hi\r\n\xC4");
}

TEST(SerialPort, SpeedSetOnlyWithinTheKnownRange)
{
    struct Case {
        int baud;
        speed_t expected;
    };
    // From 50 to 38400 the speed is set; 49 and 38401 are just outside.
    const Case cases[] = {{57600, B9600}, {0, B9600}, {2400, B2400}, {38400, B38400}, {49, B9600}, {38401, B9600}};
    for (const Case& c : cases) {
        PtyPair pty;
        termios t{};
        tcgetattr(pty.Slave(), &t);
        cfsetospeed(&t, B9600);
        cfsetispeed(&t, B9600);
        tcsetattr(pty.Slave(), TCSANOW, &t);
        SerialPort port;
        ASSERT_EQ(port.OpenDevice(1, pty.Name(), c.baud), SerialPort::OpenResult::Opened);
        tcgetattr(pty.Slave(), &t);
        EXPECT_EQ(cfgetospeed(&t), c.expected) << c.baud;
        EXPECT_TRUE(t.c_cflag & CRTSCTS);
        EXPECT_FALSE(t.c_cflag & HUPCL);
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_FALSE(t.c_iflag & (IXON | ICRNL));
    }
}

// Every standard speed is set by its own code, which every program that
// reads the port's settings understands.
TEST(SerialPort, StandardSpeedsBySpeedCode)
{
    const std::pair<int, speed_t> speeds[] = {
        {50, B50},     {75, B75},     {110, B110},   {134, B134},     {150, B150},     {200, B200},   {300, B300},
        {600, B600},   {1200, B1200}, {1800, B1800}, {2400, B2400},   {4800, B4800},   {9600, B9600},
        {19200, B19200}, {38400, B38400},
    };
    for (const auto& [baud, code] : speeds) {
        PtyPair pty;
        SerialPort port;
        ASSERT_EQ(port.OpenDevice(1, pty.Name(), baud), SerialPort::OpenResult::Opened);
        termios t{};
        tcgetattr(pty.Slave(), &t);
        EXPECT_EQ(cfgetospeed(&t), code) << baud;
        EXPECT_EQ(cfgetispeed(&t), code) << baud;
    }
}

// Speeds between the table's steps are set exactly; a standard one is set
// by its code as before.
TEST(SerialPort, AnySpeedFromFiftyTo38400)
{
    const int cases[] = {50, 14400, 28800, 31250, 38400, 2400};
    for (int baud : cases) {
        PtyPair pty;
        SerialPort port;
        ASSERT_EQ(port.OpenDevice(1, pty.Name(), baud), SerialPort::OpenResult::Opened);
        EXPECT_EQ(ExactLineSpeed(pty.Slave()), baud);
    }
    // 57600 is above the range, so the speed set here must survive the opening.
    PtyPair pty;
    ASSERT_TRUE(SetExactLineSpeed(pty.Slave(), 9600));
    SerialPort port;
    ASSERT_EQ(port.OpenDevice(1, pty.Name(), 57600), SerialPort::OpenResult::Opened);
    EXPECT_EQ(ExactLineSpeed(pty.Slave()), 9600);
}

// The key reader sleeps on the wake-up descriptor: it must turn readable
// when a byte arrives, and be quiet again once the ring is read empty.
TEST(SerialPort, WakeDescriptorFollowsTheRing)
{
    PtyPair pty;
    SerialPort port;
    ASSERT_EQ(port.OpenDevice(1, pty.Name(), 0), SerialPort::OpenResult::Opened);
    int wake = port.WaitDescriptor();
    ASSERT_GE(wake, 0);
    pollfd p{wake, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 0);
    pty.Send("q");
    EXPECT_EQ(poll(&p, 1, 2000), 1);
    ASSERT_TRUE(port.ByteWaiting());
    EXPECT_EQ(port.ReadByte(), 'q');
    EXPECT_FALSE(port.ByteWaiting());
    // The zero timeout means the descriptor must be quiet already. If it stayed readable, a reader
    // sleeping on it would wake again and again with nothing to read.
    EXPECT_EQ(poll(&p, 1, 0), 0);
    pty.CloseMaster();
    EXPECT_EQ(poll(&p, 1, 2000), 1) << "a hang-up wakes the reader too";
    EXPECT_FALSE(port.Carrier());
}

// More unread bytes than the ring holds: the receiver stops taking bytes
// from the line while the ring is full, so nothing is lost or reordered.
TEST(SerialPort, FullRingLosesNothing)
{
    PtyPair pty;
    SerialPort port;
    ASSERT_EQ(port.OpenDevice(1, pty.Name(), 0), SerialPort::OpenResult::Opened);
    std::string sent;
    // The pattern repeats after 90 bytes, and 2048 is not a multiple of 90, so losing one whole
    // ring of bytes would still show as a mismatch.
    for (int i = 0; i < 6000; ++i)
        sent += static_cast<char>('!' + (i * 13) % 90);
    // Sending needs its own thread: 6000 bytes are more than the ring holds, and the write may
    // block until the loop below makes room.
    std::thread writer([&] { pty.Send(sent); });
    ASSERT_TRUE(WaitFor([&] { return port.Buffered() == ByteRing::kCapacity; }));
    // Gives the receiver time to go past the capacity, if it were going to, before the count is
    // checked again.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(port.Buffered(), ByteRing::kCapacity);
    std::string got;
    while (got.size() < sent.size()) {
        // A stall ends the loop, and the size check below then reports how much arrived.
        if (!WaitFor([&] { return port.ByteWaiting(); }))
            break;
        got += static_cast<char>(port.ReadByte());
    }
    writer.join();
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent) << "bytes were lost or reordered";
}

TEST(SerialPort, FarSideHangingUpDropsTheCarrier)
{
    PtyPair pty;
    SerialPort port;
    ASSERT_EQ(port.OpenDevice(1, pty.Name(), 2400), SerialPort::OpenResult::Opened);
    // The test's own slave descriptor stays open: only the master side
    // going away counts.
    pty.CloseMaster();
    ASSERT_TRUE(WaitFor([&] { return !port.Carrier(); }));
    EXPECT_EQ(port.ReadByte(), 0) << "a dropped line reads as 0";
    EXPECT_FALSE(port.WriteBytes("x"));
    EXPECT_FALSE(port.Stalled()) << "the line dropped, it did not stall";
    port.Close();
    EXPECT_FALSE(port.IsOpen());
}

int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// A port opened and closed gives back every descriptor it took, and no
// other; a pseudo-terminal has no modem signals to look at.
TEST(SerialPort, ClosingGivesBackEveryDescriptor)
{
    PtyPair pty;
    const int before = OpenDescriptors();
    {
        SerialPort never;
        EXPECT_EQ(never.Port(), 0);
        EXPECT_EQ(never.WaitDescriptor(), -1);
    }
    EXPECT_EQ(OpenDescriptors(), before) << "a port never opened closes nothing";
    {
        SerialPort port;
        ASSERT_EQ(port.OpenDevice(1, pty.Name(), 2400), SerialPort::OpenResult::Opened);
        EXPECT_EQ(port.CarrierCheckMs(), -1);
        EXPECT_GT(OpenDescriptors(), before);
        // What was written before the close reaches the caller.
        ASSERT_TRUE(port.WriteBytes("bye"));
        port.Close();
        EXPECT_EQ(pty.Receive(3), "bye");
        EXPECT_EQ(OpenDescriptors(), before);
        EXPECT_EQ(port.Port(), 0);
        EXPECT_EQ(port.WaitDescriptor(), -1);
    }
    EXPECT_EQ(OpenDescriptors(), before) << "closing again closes nothing";
    EXPECT_NE(fcntl(0, F_GETFD), -1) << "standard input is still open";
}

// A port that cannot be opened says so on the console, straight, and ends
// the program with code 1.
TEST(SerialPortDeathTest, APortThatCannotBeOpenedEndsTheProgram)
{
    char pattern[] = "/tmp/qel-serial-XXXXXX";
    const int out = mkstemp(pattern);
    ASSERT_GE(out, 0);
    EXPECT_EXIT(
        {
            dup2(out, 1);
            SerialPort port;
            port.Open(1, "/dev/qel-no-such-port", 2400);
        },
        testing::ExitedWithCode(1), "");
    char said[64] = {};
    ASSERT_GE(pread(out, said, sizeof said - 1, 0), 0);
    close(out);
    unlink(pattern);
    EXPECT_STREQ(said, "Cannot open com port\r\n");
}

TEST(SerialPort, CloseStopsTheReceiverPromptly)
{
    PtyPair pty;
    SerialPort port;
    ASSERT_EQ(port.OpenDevice(1, pty.Name(), 2400), SerialPort::OpenResult::Opened);
    // Nothing is arriving here, so Close has to end the receiver's wait itself instead of relying
    // on another byte.
    auto start = std::chrono::steady_clock::now();
    port.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(port.ByteWaiting());
}

} // namespace
} // namespace qel
