// The real program as today's boards start it: the caller on standard
// input and output (a pseudo-terminal the board owns), or on a socket the
// board hands over, with each of the drop files the boards write.
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "pty_caller.h"
#include "run_qel.h"
#include "terminal/test_caller.h"

namespace qel::test {
namespace {

using Wiring = PtyCaller::Wiring;

// A game that has been reset, with the drop files in a node directory of
// the board's, as a board keeps them.
class Lines : public ::testing::Test {
protected:
    void SetUp() override
    {
        QelRun reset = RunQel(dir_.Path(), {"Reset", "-Reset.Defaults"});
        ASSERT_EQ(reset.exitCode, 0) << reset.output;
    }

    std::string DropFile(const std::string& name, const std::string& text)
    {
        dir_.Write("node1/" + name, text);
        return dir_.File("node1/" + name);
    }

    // Title, main menu, and out again; the lock names the caller meanwhile.
    void VisitAndLeave(PtyCaller& caller, const std::string& name)
    {
        ASSERT_TRUE(caller.Next("PAUSED")) << caller.Seen() << caller.Local();
        caller.Type(" ");
        ASSERT_TRUE(caller.Next("Which one?")) << caller.Seen();
        EXPECT_EQ(dir_.Read("InUse.VX").substr(0, name.size() + 2), name + "\r\n");
        caller.Type("q");
        EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
        EXPECT_FALSE(dir_.Exists("InUse.VX"));
    }

    TempGameDir dir_;
};

struct DropCase {
    const char* file;
    std::string text;
    const char* name;
};

const DropCase kStdioDropFiles[] = {
    {"DOOR32.SYS", CrLf({"2", "0", "38400", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"}), "Ann Caller"},
    {"door.sys", CrLf({"COM0:", "0", "8", "1", "0", "Y", "Y", "Y", "Y", "Bob Player", "Town", "", "", "", "10",
                       "3", "", "3600", "60", "GR", "25"}),
     "Bob Player"},
    {"DORINFO1.DEF", CrLf({"BBS", "S", "S", "COM0", "0 BAUD,N,8,1", "0", "CAROL", "CALLER", "Town", "1", "30", "60"}),
     "CAROL CALLER"},
    {"chain.txt", "7\nDee\nDee Caller\n\n21\nF\n0\n\n80\n25\n50\n0\n0\n1\n1\n3600.00\n", "Dee Caller"},
    {"DOORFILE.VX", CrLf({"Eve Caller", "1", "1", "25", "38400", "0", "60"}), "Eve Caller"},
};

// Each drop file on standard I/O: the board's pseudo-terminal is the
// caller's, and nothing of the local screen is written there.
TEST_F(Lines, StandardIoWithEachDropFile)
{
    for (const DropCase& c : kStdioDropFiles) {
        SCOPED_TRACE(c.file);
        PtyCaller caller(Wiring::StandardIo);
        ASSERT_TRUE(caller.Ready());
        ASSERT_TRUE(caller.Start(dir_.Path(), {DropFile(c.file, c.text), "-Stdio"}));
        VisitAndLeave(caller, c.name);
        // The local start-up's ".", the status bars and the local cursor
        // never reach the caller: the first thing sent clears the screen.
        EXPECT_EQ(caller.Seen().substr(0, 8), "\x1b[0m\x1b[2J") << caller.Seen().substr(0, 40);
        EXPECT_EQ(caller.Seen().find("QEL:II"), std::string::npos);
    }
}

// The drop file's node number picks the node's resource file, as -N<node>
// would: here it is what puts the caller on standard I/O.
TEST_F(Lines, NodeNumberPicksTheNodesResourceFile)
{
    dir_.Write("RESOURCE.1", "Stdio yes\n");
    PtyCaller caller(Wiring::StandardIo);
    ASSERT_TRUE(caller.Start(dir_.Path(), {DropFile("DOOR.SYS", kStdioDropFiles[1].text)}));
    VisitAndLeave(caller, "Bob Player");
    EXPECT_EQ(caller.Seen().find("QEL:II"), std::string::npos) << "the local screen was drawn to the caller";
}

// Standard I/O on pipes: the keys typed ahead are read in turn; input that
// ends is a caller who hung up.
TEST_F(Lines, StandardIoOnPipes)
{
    QelRun run = RunQelWithInput(dir_.Path(), {DropFile("DOOR32.SYS", kStdioDropFiles[0].text), "-Stdio"}, " q");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(PlainText(run.output).find("Which one?"), std::string::npos) << run.output;
    EXPECT_FALSE(dir_.Exists("InUse.VX"));
    run = RunQel(dir_.Path(), {DropFile("DOOR32.SYS", kStdioDropFiles[0].text), "-Stdio"});
    EXPECT_EQ(run.exitCode, 2) << "the line went while the title was sent\n" << run.output;
    EXPECT_FALSE(dir_.Exists("InUse.VX"));
}

// Without -Stdio a local drop file is the sysop playing at the terminal,
// with the local screen and its status bars.
TEST_F(Lines, LocalVisitAtTheTerminal)
{
    PtyCaller sysop(Wiring::StandardIo);
    ASSERT_TRUE(sysop.Start(dir_.Path(), {DropFile("DOORFILE.VX", kStdioDropFiles[4].text)}));
    VisitAndLeave(sysop, "Eve Caller");
    EXPECT_NE(sysop.Seen().find("QEL:II"), std::string::npos);
}

// "Stdio" set in a resource file is about callers: the sysop's own run
// modes keep the terminal as their console, status bars and all.
// The drop file the last caller left (COM1, an hour) is no part of the
// sysop's run: the bar names the run, with no line and no time left.
TEST_F(Lines, SysopModesKeepTheConsole)
{
    dir_.Write("RESOURCE.DAT", "Stdio yes\n");
    dir_.Write("DOORFILE.VX", "Last Caller\r\n1\r\n1\r\n25\r\n38400\r\n1\r\n60\r\n");
    PtyCaller sysop(Wiring::StandardIo);
    ASSERT_TRUE(sysop.Start(dir_.Path(), {"Sysop"}));
    ASSERT_TRUE(sysop.Next("Which one?")) << sysop.Seen();
    // The console is drawn in its own writes: the bars may come just after
    // the prompt on a busy machine.
    EXPECT_TRUE(sysop.WaitFor("QEL:II")) << sysop.Seen();
    EXPECT_TRUE(sysop.WaitFor("Sysop menu")) << sysop.Seen();
    for (const char* stale : {"COM1", "TL=", "Unknown"})
        EXPECT_EQ(sysop.Seen().find(stale), std::string::npos) << stale;
    sysop.Type("q");
    EXPECT_EQ(sysop.Wait(), 0) << sysop.Seen();
}

// Some boards write comm type 2 with handle 0 and give the caller a
// pseudo-terminal on standard input: that is the caller on standard I/O.
TEST_F(Lines, SocketHandleThatIsATerminalIsStandardIo)
{
    PtyCaller caller(Wiring::StandardIo);
    ASSERT_TRUE(caller.Start(dir_.Path(), {DropFile("DOOR32.SYS", kStdioDropFiles[0].text)}));
    VisitAndLeave(caller, "Ann Caller");
    EXPECT_EQ(caller.Seen().find('\xFF'), std::string::npos) << "no telnet on a terminal";
}

// The telnet socket of DOOR32.SYS line 2: the greeting, option chatter
// from the client answered and never taken as keys, CR NUL as Enter.
TEST_F(Lines, TelnetSocket)
{
    PtyCaller caller(Wiring::Socket);
    ASSERT_TRUE(caller.Ready());
    std::string door32 = CrLf({"2", "7", "115200", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"});
    ASSERT_TRUE(caller.Start(dir_.Path(), {DropFile("DOOR32.SYS", door32), "-Door.Alias"}));
    ASSERT_TRUE(caller.WaitFor("\xFF\xFB\x01\xFF\xFB\x03")) << caller.Seen();
    ASSERT_TRUE(caller.Next("PAUSED")) << caller.Seen();
    // DO ECHO (agreed already), DO TERMINAL-TYPE (refused), a window-size
    // subnegotiation, then Enter as CR NUL.
    caller.Type(std::string("\xFF\xFD\x01\xFF\xFD\x18\xFF\xFA\x1F\x00\x50\x00\x18\xFF\xF0\r\0", 17));
    ASSERT_TRUE(caller.Next("Which one?")) << caller.Seen();
    EXPECT_NE(caller.Seen().find("\xFF\xFC\x18"), std::string::npos) << "WONT TERMINAL-TYPE";
    EXPECT_EQ(dir_.Read("InUse.VX").substr(0, 6), "Zorg\r\n") << "Door.Alias names the caller by alias";
    caller.Type("q");
    EXPECT_EQ(caller.Wait(), 0) << caller.Seen();
}

// A board that keeps the door's standard output as its own log gets
// nothing there from a socket visit: no local screen, no stray line. What
// standard error gets is plain text, never the caller's screens.
TEST_F(Lines, SocketVisitWritesNothingToAStandardOutputThatIsNoTerminal)
{
    PtyCaller caller(Wiring::Socket);
    caller.StandardOutputTo(dir_.File("board.log"));
    std::string door32 = CrLf({"2", "7", "115200", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"});
    ASSERT_TRUE(caller.Start(dir_.Path(), {DropFile("DOOR32.SYS", door32), "-H7"}));
    VisitAndLeave(caller, "Ann Caller");
    EXPECT_TRUE(dir_.Exists("board.log"));
    EXPECT_EQ(dir_.Read("board.log"), "");
    EXPECT_EQ(caller.Local().find('\x1b'), std::string::npos) << caller.Local();
    EXPECT_EQ(caller.Local().find("PAUSED"), std::string::npos) << caller.Local();
}

// A DOOR32.SYS of comm type 2 with no socket (handle -1), as a board writes
// it for a door on standard I/O, without -Stdio: the terminal may be the
// caller's, so nothing is drawn there; the one line of the refusal says
// what to give.
TEST_F(Lines, SocketDropFileWithoutASocketDrawsNothingAndNamesTheSwitch)
{
    PtyCaller caller(Wiring::StandardIo);
    std::string door32 = CrLf({"2", "-1", "115200", "BBS", "1", "Ann Caller", "Zorg", "50", "60", "1", "1"});
    ASSERT_TRUE(caller.Start(dir_.Path(), {DropFile("DOOR32.SYS", door32)}));
    EXPECT_EQ(caller.Wait(), 1) << caller.Seen();
    const std::string seen = caller.Seen() + caller.Local();
    EXPECT_NE(seen.find("line 2 names no socket (give -Stdio when the caller is on standard input and output)."),
              std::string::npos)
        << seen;
    EXPECT_EQ(seen.find('\x1b'), std::string::npos) << "nothing drawn:\n" << seen;
    EXPECT_EQ(seen.find("QEL:II"), std::string::npos) << seen;
}

// -H<n> names the socket for a drop file that has none; -Raw passes every
// byte (an SSH or rlogin pass-through).
TEST_F(Lines, RawSocketNamedBySwitch)
{
    PtyCaller caller(Wiring::Socket);
    std::string doorSys = CrLf({"COM0:", "0", "8", "1", "0", "Y", "Y", "Y", "Y", "Bob Player", "", "", "", "", "",
                                "", "", "", "60", "GR"});
    ASSERT_TRUE(caller.Start(dir_.Path(), {DropFile("DOOR.SYS", doorSys), "-H7", "-Raw"}));
    VisitAndLeave(caller, "Bob Player");
    EXPECT_EQ(caller.Seen().find('\xFF'), std::string::npos);
}

// Every byte the UTF-8 caller receives is valid UTF-8: the title's box
// and guillemets arrive as their Unicode characters.
bool ValidUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

TEST_F(Lines, Utf8Caller)
{
    PtyCaller caller(Wiring::StandardIo);
    ASSERT_TRUE(caller.Start(dir_.Path(), {DropFile("DOOR32.SYS", kStdioDropFiles[0].text), "-UTF8"}));
    VisitAndLeave(caller, "Ann Caller");
    EXPECT_TRUE(ValidUtf8(caller.Seen())) << caller.Seen();
    EXPECT_NE(caller.Seen().find("\u2500\u2500\u2500"), std::string::npos) << "the title's rule";
}

// However the caller goes, the galaxy is saved, the lock freed and the
// program gone within a second: end of input on each line, the board's
// SIGHUP, its SIGTERM.
TEST_F(Lines, HangUpOnEachLine)
{
    struct Case {
        const char* what;
        Wiring wiring;
        int signal;  // 0: the caller's side closes
        int code;
    };
    const Case cases[] = {
        {"pseudo-terminal closed", Wiring::StandardIo, 0, 1},
        {"socket closed", Wiring::Socket, 0, 1},
        {"serial line dropped", Wiring::SerialDevice, 0, 1},
        {"SIGHUP", Wiring::StandardIo, SIGHUP, 1},
        {"SIGHUP with the serial receive thread", Wiring::SerialDevice, SIGHUP, 1},
        {"SIGTERM", Wiring::Socket, SIGTERM, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyCaller caller(c.wiring);
        std::vector<std::string> arguments;
        if (c.wiring == Wiring::SerialDevice) {
            dir_.Write("RESOURCE.DAT", "Serial.Device \"" + caller.Device() + "\"\n");
            arguments = {DropFile("DOOR.SYS", CrLf({"COM1:", "2400", "8", "1", "0", "Y", "Y", "Y", "Y", "Sam"}))};
        } else {
            dir_.Write("RESOURCE.DAT", "");
            arguments = {DropFile("DOOR32.SYS", CrLf({"2", c.wiring == Wiring::Socket ? "7" : "0", "0", "B", "1", "Sam"}))};
        }
        ASSERT_TRUE(caller.Start(dir_.Path(), arguments));
        ASSERT_TRUE(caller.Next("PAUSED")) << caller.Seen() << caller.Local();
        caller.Type(" ");
        ASSERT_TRUE(caller.Next("Which one?")) << caller.Seen();
        ASSERT_TRUE(dir_.Exists("InUse.VX"));
        // The rest of the prompt is on its way; the program is waiting for
        // the key once it has been sent.
        usleep(200'000);
        if (c.signal != 0)
            caller.Signal(c.signal);
        else
            caller.HangUp();
        EXPECT_EQ(caller.Wait(1000), c.code) << caller.Local();
        EXPECT_FALSE(dir_.Exists("InUse.VX"));
    }
    // The game is whole afterwards: the next caller plays.
    PtyCaller next(Wiring::StandardIo);
    dir_.Write("RESOURCE.DAT", "");
    ASSERT_TRUE(next.Start(dir_.Path(), {DropFile("DOOR32.SYS", kStdioDropFiles[0].text)}));
    VisitAndLeave(next, "Ann Caller");
}

} // namespace
} // namespace qel::test
