#include "terminal/visit_line.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include "config/resource.h"
#include "terminal/caller.h"

namespace qel {
namespace {

class VisitLineTest : public ::testing::Test {
protected:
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
    const int savedInput = dup(0);
    ASSERT_GE(savedInput, 0);
    ASSERT_EQ(dup2(slave, 0), 0);
    DoorInfo onInput = socket;
    onInput.socket = 0;
    const VisitLine input = ChooseVisitLine(onInput);
    dup2(savedInput, 0);
    close(savedInput);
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
