#include "terminal/visit_line.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include "config/resource.h"
#include "terminal/caller.h"

namespace qel {
namespace {

// What `run` gives while descriptor `own` (0 or 1) is `fd`; `own` is put
// back after.
template <class Run>
auto WhileDescriptorIs(int own, int fd, Run run)
{
    const int saved = dup(own);
    dup2(fd, own);
    auto result = run();
    dup2(saved, own);
    close(saved);
    return result;
}

class VisitLineTest : public ::testing::Test {
protected:
    // The switches are global state and would otherwise reach the next test.
    void TearDown() override { ResetResources(); }
    void Switches(std::vector<std::string> arguments)
    {
        ResetResources();
        SetCommandLine(std::move(arguments));
        LoadResourceText("");
    }
};

TEST_F(VisitLineTest, SocketSwitch)
{
    struct Case {
        std::vector<std::string> arguments;
        int fd;
    };
    // Either case and either - or / will do, but digits must follow the H up to the end. -NOH7 is
    // passed over for the -H3 behind it, and 9999999999 does not fit a 32-bit int.
    const Case cases[] = {
        {{"-H7"}, 7},     {{"/h12", "Reset"}, 12}, {{"-HELP"}, -1},    {{"-H"}, -1},
        {{"-H7x"}, -1},   {{"H7"}, -1},            {{"-NOH7", "-H3"}, 3}, {{"-H9999999999"}, -1},
    };
    for (const Case& c : cases) {
        Switches(c.arguments);
        EXPECT_EQ(SocketSwitch(), c.fd) << c.arguments[0];
    }
}

// The line each drop file and switch give: a socket only when the
// descriptor is one, the board's terminal as standard I/O, a switch before
// the file.
TEST_F(VisitLineTest, ChoosesTheLine)
{
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    DoorInfo socket;
    socket.line = DoorLine::Socket;
    socket.socket = sockets[0];
    DoorInfo terminal = socket;
    terminal.socket = slave;
    DoorInfo serial;
    serial.line = DoorLine::Serial;
    serial.port = 2;
    DoorInfo noHandle;
    noHandle.line = DoorLine::Socket;

    Switches({});
    EXPECT_EQ(ChooseVisitLine(socket).kind, VisitLineKind::Socket);
    EXPECT_EQ(ChooseVisitLine(socket).in, sockets[0]);
    EXPECT_EQ(ChooseVisitLine(terminal).kind, VisitLineKind::Stdio);
    EXPECT_EQ(ChooseVisitLine(terminal).in, slave);
    EXPECT_EQ(ChooseVisitLine(terminal).out, slave);
    // The board's terminal on standard input is standard input and output.
    DoorInfo onInput = socket;
    onInput.socket = 0;
    const VisitLine input = WhileDescriptorIs(0, slave, [&] { return ChooseVisitLine(onInput); });
    EXPECT_EQ(input.kind, VisitLineKind::Stdio);
    EXPECT_EQ(input.in, 0);
    EXPECT_EQ(input.out, 1);
    EXPECT_EQ(ChooseVisitLine(serial).kind, VisitLineKind::Serial);
    EXPECT_EQ(ChooseVisitLine(DoorInfo{}).kind, VisitLineKind::Local);
    EXPECT_NE(ChooseVisitLine(noHandle).problem.find("names no socket"), std::string::npos);
    close(sockets[1]);
    socket.socket = 250;
    EXPECT_NE(ChooseVisitLine(socket).problem.find("descriptor 250 is not open"), std::string::npos);

    Switches({"-H" + std::to_string(sockets[0])});
    EXPECT_EQ(ChooseVisitLine(serial).kind, VisitLineKind::Socket) << "-H names the line";
    Switches({"-Stdio", "-H" + std::to_string(sockets[0])});
    VisitLine stdio = ChooseVisitLine(serial);
    EXPECT_EQ(stdio.kind, VisitLineKind::Stdio);
    EXPECT_EQ(stdio.in, 0);
    EXPECT_EQ(stdio.out, 1);
    Switches({"-Local"});
    EXPECT_EQ(ChooseVisitLine(terminal).kind, VisitLineKind::Local);
    close(sockets[0]);
    close(master);
    close(slave);
}

// A file's socket or a -H switch naming descriptor 0 is a socket line like
// any other (here the board's terminal, so standard I/O); +H names none.
TEST_F(VisitLineTest, DescriptorZeroAndSwitchPrefixes)
{
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    DoorInfo fromFile;
    fromFile.line = DoorLine::Socket;
    fromFile.socket = 0;
    DoorInfo otherSocket = fromFile;
    otherSocket.socket = sockets[0];
    Switches({});
    const VisitLine file = WhileDescriptorIs(0, slave, [&] { return ChooseVisitLine(fromFile); });
    Switches({"-H0"});
    const VisitLine zeroSwitch = WhileDescriptorIs(0, slave, [&] { return ChooseVisitLine(otherSocket); });
    EXPECT_EQ(file.kind, VisitLineKind::Stdio);
    EXPECT_EQ(file.in, 0);
    EXPECT_EQ(zeroSwitch.kind, VisitLineKind::Stdio) << "-H0 names descriptor 0, before the file";
    EXPECT_EQ(zeroSwitch.in, 0);
    Switches({"+H7"});
    EXPECT_EQ(SocketSwitch(), -1);
    Switches({"-H123456789"});
    EXPECT_EQ(SocketSwitch(), 123456789);
    close(sockets[0]);
    close(sockets[1]);
    close(master);
    close(slave);
}

// The caller has standard I/O when the line is it, or the terminal behind
// descriptor 0 or 1; another terminal is not.
TEST_F(VisitLineTest, CallerOnStandardIo)
{
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    DoorInfo terminal;
    terminal.line = DoorLine::Socket;
    terminal.socket = slave;
    Switches({"-Stdio"});
    EXPECT_TRUE(CallerOnStandardIo(DoorInfo{}));
    Switches({});
    EXPECT_FALSE(CallerOnStandardIo(DoorInfo{}));
    EXPECT_FALSE(CallerOnStandardIo(terminal));
    for (int own : {0, 1})
        EXPECT_TRUE(WhileDescriptorIs(own, slave, [&] { return CallerOnStandardIo(terminal); })) << own;
    close(master);
    close(slave);
}

// A line that is no serial port leaves no port number; a serial port
// outside 1 to 9 on "Serial.Device" is port 1.
TEST_F(VisitLineTest, PortNumberOfTheOpenedLine)
{
    DoorInfo local;
    local.port = 3;
    OpenVisitLine(VisitLine{}, local);
    EXPECT_EQ(local.port, 0);

    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ResetResources();
    LoadResourceText(std::string("Serial.Device \"") + ttyname(slave) + "\"\n");
    DoorInfo serial;
    serial.line = DoorLine::Serial;
    serial.port = 12;
    VisitLine line;
    line.kind = VisitLineKind::Serial;
    OpenVisitLine(line, serial);
    EXPECT_EQ(serial.port, 1);
    EXPECT_EQ(Terminal().port, 1);
    DropCallerLine();
    close(master);
    close(slave);
}

// A socket speaks telnet (a 255 byte goes out doubled) unless "Raw" is
// set; standard I/O never does.
TEST_F(VisitLineTest, TelnetOnSocketsOnly)
{
    struct Case {
        VisitLineKind kind;
        const char* resources;
        std::string received;
    } cases[] = {
        {VisitLineKind::Socket, "", "\xff\xff"},
        {VisitLineKind::Socket, "Raw yes\n", "\xff"},
        {VisitLineKind::Stdio, "", "\xff"},
    };
    for (const Case& c : cases) {
        int sockets[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
        ResetResources();
        LoadResourceText(c.resources);
        VisitLine line;
        line.kind = c.kind;
        line.in = line.out = sockets[0];
        DoorInfo info;
        OpenVisitLine(line, info);
        ASSERT_NE(ActiveCallerLine(), nullptr);
        ASSERT_TRUE(ActiveCallerLine()->WriteBytes("\xff"));
        std::string received;
        char buffer[64];
        for (;;) {
            ssize_t n = recv(sockets[1], buffer, sizeof buffer, MSG_DONTWAIT);
            if (n <= 0)
                break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        // Whatever a telnet line sent first, the byte ends what it sent; a
        // plain line sends the byte alone.
        if (c.received.size() == 2)
            EXPECT_TRUE(received.ends_with(c.received)) << c.resources;
        else
            EXPECT_EQ(received, c.received) << static_cast<int>(c.kind) << " " << c.resources;
        EXPECT_FALSE(received.ends_with("\xff\xff\xff"));
        DropCallerLine();
        close(sockets[1]);
    }
}

TEST_F(VisitLineTest, SerialPortsAreOneToNine)
{
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {9, true}, {10, false}, {-1, false}};
    for (auto [port, serial] : cases)
        EXPECT_EQ(SerialPortNumber(port), serial) << port;
}

// "Line.SendTimeOut" from 1 to 86,400 seconds is taken; any other value
// keeps the default of 30.
TEST_F(VisitLineTest, SendTimeOutFromOneSecondToADay)
{
    const std::pair<const char*, int> cases[] = {
        {"0", 30}, {"1", 1}, {"86400", 86'400}, {"86401", 30}, {"-5", 30},
    };
    for (auto [value, seconds] : cases) {
        ResetResources();
        LoadResourceText(std::string("Line.SendTimeOut ") + value + "\n");
        Terminal().sendTimeOutSeconds = -1;
        DoorInfo local;
        OpenVisitLine(VisitLine{}, local);
        EXPECT_EQ(Terminal().sendTimeOutSeconds, seconds) << value;
    }
}

} // namespace
} // namespace qel
