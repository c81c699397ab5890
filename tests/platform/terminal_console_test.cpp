#include <clocale>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/exit_hooks.h"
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
    console.Suspend();  // and handed back again after that
    EXPECT_FALSE(Raw(slave));
    console.Resume();
    Drain(master);

    ASSERT_EQ(write(master, "\x1bOP", 3), 3);
    usleep(20'000);
    ASSERT_TRUE(console.KeyWaiting());
    EXPECT_EQ(console.ReadKey(), 59 * 256);
    ASSERT_EQ(write(master, "a", 1), 1);  // a key of one byte
    usleep(20'000);
    ASSERT_TRUE(console.KeyWaiting());
    EXPECT_EQ(console.ReadKey(), 'a');
    EXPECT_FALSE(console.KeyWaiting());
    EXPECT_TRUE(console.HasKeyboard());
    // The bell waits 75 milliseconds.
    ManualClock clock;
    SetClock(&clock);
    console.Write("\a\a", false);
    SetClock(nullptr);
    EXPECT_EQ(clock.MonotonicMs(), 150);
    // A terminal to draw on but none to read from never gives a key.
    TerminalConsole drawOnly(slave, -1, false, 25);
    EXPECT_FALSE(drawOnly.HasKeyboard());
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    TerminalConsole pipeKeys(slave, pipeEnds[0], false, 25);  // keys from no terminal
    EXPECT_FALSE(pipeKeys.HasKeyboard());
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// The program's own console takes the terminal on standard input and
// output: as many rows as the terminal has, keys read raw from descriptor
// 0, and box characters as UTF-8 only where the locale is UTF-8.
TEST(HostConsole, TakesTheTerminalOnStandardInputAndOutput)
{
    for (const char* locale : {"C.UTF-8", "C"}) {
        int master = -1;
        int slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        winsize size{};
        size.ws_row = 40;
        size.ws_col = 80;
        ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &size), 0);
        ASSERT_NE(std::setlocale(LC_CTYPE, locale), nullptr) << locale;
        std::fflush(stdout);
        const int savedIn = dup(0);
        const int savedOut = dup(1);
        ASSERT_EQ(dup2(slave, 0), 0);
        ASSERT_EQ(dup2(slave, 1), 1);
        std::unique_ptr<ConsoleDevice> console = MakeHostConsole();
        const bool raw = Raw(0);
        const int rows = console->Screen() ? console->Screen()->Rows() : 0;
        const bool keyboard = console->HasKeyboard();
        ASSERT_EQ(write(master, "k", 1), 1);
        usleep(20'000);
        const int key = console->KeyWaiting() ? console->ReadKey() : 0;
        Drain(master);
        console->Write("\xC4", false);
        const std::string drawn = Drain(master);
        RunExitHandlers();  // while the terminal is still there to take them
        console.reset();
        dup2(savedIn, 0);
        dup2(savedOut, 1);
        close(savedIn);
        close(savedOut);
        std::setlocale(LC_CTYPE, "C");
        SCOPED_TRACE(locale);
        EXPECT_TRUE(raw);
        EXPECT_EQ(rows, 40);
        EXPECT_TRUE(keyboard);
        EXPECT_EQ(key, 'k');
        const bool utf8 = std::string(locale) == "C.UTF-8";
        EXPECT_NE(drawn.find(utf8 ? "\xE2\x94\x80" : "\xC4"), std::string::npos);
        EXPECT_EQ(drawn.find(utf8 ? "\xC4" : "\xE2\x94\x80"), std::string::npos);
        close(master);
        close(slave);
    }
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
    plain.HoldDrawing(true);  // held again: still nothing
    EXPECT_EQ(Drain(pipeEnds[0]), "");
    plain.HoldDrawing(false);
    EXPECT_EQ(Drain(pipeEnds[0]), "one two\n");
    plain.Write("three\n", false);
    EXPECT_EQ(Drain(pipeEnds[0]), "three\n");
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
        // A sequence ends at a byte of 0x40-0x7E: "@" and "~" end it, "?"
        // and DEL do not.
        {"\x1b[2@x", "x"},
        {"\x1b[3~x", "x"},
        {"\x1b[?25lok", "ok"},
        {"\x1b[1\x7fmx", "x"},
        // Byte 128 on is code page 437; below 32 only LF and tab stay, and
        // DEL goes.
        {"\x80~", "\xc3\x87~"},
        {"a\x1f\x7f" "b", "ab"},
    };
    PlainConsole console(-1);
    for (const Case& c : cases)
        EXPECT_EQ(console.Text(c.bytes), c.text) << c.bytes;
}

} // namespace
} // namespace qel
