#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "platform/host_console.h"

namespace qel {
namespace {

// What the terminal side has received so far.
std::string Drain(int master)
{
    std::string out;
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
        char buffer[4096];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

bool Raw(int fd)
{
    termios t{};
    tcgetattr(fd, &t);
    return (t.c_lflag & (ICANON | ECHO)) == 0;
}

TEST(TerminalConsole, DrawsTheModelKeepsKeysAndHandsTheTerminalBack)
{
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // The pseudo-terminal stays open to the end of the test binary: the
    // console's exit handlers still write to it.
    TerminalConsole console(slave, slave, false, 25);
    ASSERT_NE(console.Screen(), nullptr);
    EXPECT_TRUE(Raw(slave));
    console.Write("hi\x1b[1;33mA", true);
    std::string drawn = Drain(master);
    EXPECT_EQ(drawn.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_NE(drawn.find("hi\x1b[0;1;33;40mA"), std::string::npos);
    EXPECT_EQ(console.Screen()->RowText(1).substr(0, 3), "hiA");

    console.Suspend();
    EXPECT_FALSE(Raw(slave));
    Drain(master);
    console.Resume();
    EXPECT_TRUE(Raw(slave));
    EXPECT_NE(Drain(master).find("hi"), std::string::npos);  // drawn again in full

    ASSERT_EQ(write(master, "\x1bOP", 3), 3);
    usleep(20'000);
    ASSERT_TRUE(console.KeyWaiting());
    EXPECT_EQ(console.ReadKey(), 59 * 256);
    EXPECT_TRUE(console.HasKeyboard());
    // A terminal to draw on but none to read from never gives a key.
    TerminalConsole drawOnly(slave, -1, false, 25);
    EXPECT_FALSE(drawOnly.HasKeyboard());
}

// A shared game's step holds its console: nothing reaches the terminal or
// standard error until it lets go, and then all of it does.
TEST(ConsoleHold, NothingIsWrittenWhileHeldAndAllOfItAfter)
{
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    TerminalConsole terminal(slave, -1, false, 25);
    Drain(master);
    terminal.HoldDrawing(true);
    terminal.Write("held", false);
    terminal.Refresh();
    EXPECT_EQ(Drain(master), "");
    EXPECT_EQ(terminal.Screen()->RowText(1).substr(0, 4), "held");
    terminal.HoldDrawing(false);
    EXPECT_NE(Drain(master).find("held"), std::string::npos);

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    PlainConsole plain(pipeEnds[1]);
    plain.HoldDrawing(true);
    plain.Write("one ", false);
    plain.Write("two\n", false);
    EXPECT_EQ(Drain(pipeEnds[0]), "");
    plain.HoldDrawing(false);
    EXPECT_EQ(Drain(pipeEnds[0]), "one two\n");
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// Without a terminal the sysop's messages are plain text: what a log or
// a mail from cron can show, whatever the screens sent.
TEST(PlainConsole, KeepsTheTextAndLeavesOutWhatOnlyAScreenUses)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"Error:  Game in use.\r\n", "Error:  Game in use.\n"},
        {"\x1b[2J\x1b[1;33;44mTitle\x1b[0m\tend\f\a\b", "Title\tend"},
        {"\x1b" "7x", "x"},
        {"\x1b[", ""},
        {"12;5Hon\xc4\xc4", "on\xe2\x94\x80\xe2\x94\x80"},
    };
    PlainConsole console(-1);
    for (const Case& c : cases)
        EXPECT_EQ(console.Text(c.bytes), c.text) << c.bytes;
}

} // namespace
} // namespace qel
