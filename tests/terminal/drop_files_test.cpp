/*
 * Checks the parsers that turn the drop files of several bulletin board programs into one common
 * DoorInfo. A file's kind is told from its name, and ParseDropFile then reads each value from the
 * line that kind keeps it on. Lines the file does not have leave their fields at the defaults. Two
 * kinds of trouble are kept apart: problem, such as a missing name, means the file was not found
 * usable, while lineProblem says only that the connection is unknown. Nearly all tests are tables
 * of small texts built in memory, so a new case is usually one more row.
 */
#include "terminal/drop_files.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qel {
namespace {

// Puts the line end after every line, the last one included; tests of LF files or of an unfinished
// last line pass another end or write the text out.
std::string Lines(std::initializer_list<const char*> lines, const char* end = "\r\n")
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + end;
    return text;
}

TEST(DropFileKind, ByFileNameInAnyCase)
{
    struct Case {
        const char* path;
        std::optional<DropFileKind> kind;
    };
    // Only the last part of the path counts, so a directory called DOOR32.SYS is no match, and the
    // whole name must fit, which rules out MYDOOR.SYS. DORINFO needs a number of one or more
    // digits. Switches and plain words give no kind, so they can stay ordinary arguments.
    const Case cases[] = {
        {"/sbbs/node1/DOOR32.SYS", DropFileKind::Door32Sys},
        {"door32.sys", DropFileKind::Door32Sys},
        {"/bbs/temp/Door.Sys", DropFileKind::DoorSys},
        {"DORINFO1.DEF", DropFileKind::DorInfo},
        {"/x/dorinfo12.def", DropFileKind::DorInfo},
        {"chain.txt", DropFileKind::ChainTxt},
        {"/old/DOORFILE.VX", DropFileKind::DoorFileVx},
        {"DORINFO.DEF", std::nullopt},
        {"DORINFOX.DEF", std::nullopt},
        {"/DOOR32.SYS/other", std::nullopt},
        {"MYDOOR.SYS", std::nullopt},
        {"-Stdio", std::nullopt},
        {"Reset", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropFileKindOf(c.path), c.kind) << c.path;
}

// What each kind gives a visit, from files as the boards write them.
TEST(DropFiles, FieldsOfEachKind)
{
    // The alias flag chooses between the two names a file may hold, and text is the complete file.
    // The numbers after line are the expected fields, in the order of the checks below.
    struct Case {
        const char* what;
        DropFileKind kind;
        bool alias;
        std::string text;
        std::string name;
        DoorLine line;
        int port, socket, baud, minutes, ansi, lines, node;
    };
    const std::string door32 = Lines({"2", "5", "38400", "BBS", "12", "Ann Caller", "Zorg", "50",
                                      "45", "1", "3"});
    const std::string doorSys = [] {
        std::string t = Lines({"COM2:", "19200", "8", "4", "19200", "Y", "Y", "Y", "Y", "Bob Player", "Town",
                               "555", "555", "pw", "10", "3", "01/01/94", "2700", "45", "GR", "40"});
        for (int i = 22; i <= 35; ++i)
            t += "x\r\n";
        return t + "Bobby\r\n";
    }();
    // COM0 makes the visit local, and the rate is the number before the word BAUD. First and last
    // name are on separate lines and are joined by a blank.
    const std::string dorinfo = Lines({"My BBS", "Sy", "Sop", "COM0", "0 BAUD,N,8,1", "0", "CAROL", "CALLER",
                                       "Town", "1", "30", "20", "-1"});
    const std::string chain = Lines({"7", "Dee", "Dee Caller", "", "21", "F", "100", "01/01/94", "80", "25",
                                     "50", "0", "0", "1", "0", "1800.50", "g", "d", "l", "38400", "0"});
    // Port and socket exclude each other: a socket visit has port 0, and a serial or local one has
    // socket -1. The serial DOOR32 row also reads with plain line feeds.
    const Case cases[] = {
        {"DOOR32 telnet", DropFileKind::Door32Sys, false, door32, "Ann Caller", DoorLine::Socket, 0, 5, 38400, 45, 1, 25, 3},
        {"DOOR32 alias", DropFileKind::Door32Sys, true, door32, "Zorg", DoorLine::Socket, 0, 5, 38400, 45, 1, 25, 3},
        {"DOOR32 local, ASCII", DropFileKind::Door32Sys, false, Lines({"0", "0", "0", "B", "1", "Eve", "", "1", "10", "0", "0"}),
         "Eve", DoorLine::Local, 0, -1, 0, 10, 0, 25, 0},
        {"DOOR32 serial", DropFileKind::Door32Sys, false, Lines({"1", "3", "2400", "B", "1", "Sam", "", "1", "10", "1", "2"}, "\n"),
         "Sam", DoorLine::Serial, 3, -1, 2400, 10, 1, 25, 2},
        {"DOOR.SYS", DropFileKind::DoorSys, false, doorSys, "Bob Player", DoorLine::Serial, 2, -1, 19200, 45, 1, 40, 4},
        {"DOOR.SYS alias", DropFileKind::DoorSys, true, doorSys, "Bobby", DoorLine::Serial, 2, -1, 19200, 45, 1, 40, 4},
        {"DORINFO local", DropFileKind::DorInfo, false, dorinfo, "CAROL CALLER", DoorLine::Local, 0, -1, 0, 20, 1, 25, 0},
        {"CHAIN.TXT", DropFileKind::ChainTxt, false, chain, "Dee Caller", DoorLine::Local, 0, -1, 38400, 30, 1, 25, 0},
        {"CHAIN.TXT alias", DropFileKind::ChainTxt, true, chain, "Dee", DoorLine::Local, 0, -1, 38400, 30, 1, 25, 0},
    };
    for (const Case& c : cases) {
        DoorInfo info = ParseDropFile(c.kind, c.text, c.alias);
        // The problem text is printed on failure, as it says why the file was refused.
        EXPECT_TRUE(info.found) << c.what << ": " << info.problem;
        EXPECT_EQ(info.callerName, c.name) << c.what;
        EXPECT_EQ(info.line, c.line) << c.what;
        EXPECT_EQ(info.port, c.port) << c.what;
        EXPECT_EQ(info.socket, c.socket) << c.what;
        EXPECT_EQ(info.baud, c.baud) << c.what;
        EXPECT_EQ(info.timeLimit, c.minutes) << c.what;
        EXPECT_EQ(info.ansi, c.ansi) << c.what;
        EXPECT_EQ(info.ibm, c.ansi) << c.what << ": the IBM set goes with ANSI";
        EXPECT_EQ(info.screenLines, c.lines) << c.what;
        EXPECT_EQ(info.node, c.node) << c.what;
        EXPECT_EQ(info.lineProblem, "") << c.what;
    }
}

// The first n lines of a file.
std::string FirstLines(const std::vector<const char*>& lines, std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n && i < lines.size(); ++i)
        text += std::string(lines[i]) + "\r\n";
    return text;
}

// Each field comes from its own line: the neighbouring lines hold values
// that would read differently, and a file cut just before a field's line
// leaves the field at its default (port -1 or 0, 2400 baud, no limit,
// ANSI), one cut just after it reads it.
TEST(DropFiles, EachFieldFromItsOwnLine)
{
    struct Case {
        const char* what;
        DropFileKind kind;
        std::size_t lines;
        DoorLine line;
        int port, socket, baud, minutes, ansi, node;
        bool lineKnown;
    };
    // A sign before the comm type, emulation 0 before node 3.
    const std::vector<const char*> door32 = {"+1", "4", "9600", "BBS", "7", "Ann", "Zed", "50", "45", "0", "3"};
    const std::vector<const char*> doorSys = {"COM9:", "9600", "8", "999", "x", "x", "x", "x", "x", "Bob",
                                              "x", "x", "x", "x", "x", "x", "x", "x", "45", "NG", "40"};
    const std::vector<const char*> dorinfo = {"B", "S", "S", "COM1", "9600 BAUD,N,8,1", "0", "CAROL", "CALLER",
                                              "Town", "0", "30", "20", "-1"};
    // Remote on port 9 with 3540 seconds (59 minutes) and no ANSI.
    const std::vector<const char*> chain = {"7", "Dee", "Dee Caller", "", "", "", "", "", "", "", "", "", "",
                                            "0", "1", "3540", "", "", "", "9600", "9"};
    const auto S = DoorLine::Serial;
    const auto L = DoorLine::Local;
    const Case cases[] = {
        {"DOOR32", DropFileKind::Door32Sys, 11, S, 4, -1, 9600, 45, 0, 3, true},
        {"DOOR32 to line 1", DropFileKind::Door32Sys, 1, S, -1, -1, 2400, -1, 1, 0, true},
        {"DOOR32 to line 2", DropFileKind::Door32Sys, 2, S, 4, -1, 2400, -1, 1, 0, true},
        {"DOOR32 to line 3", DropFileKind::Door32Sys, 3, S, 4, -1, 9600, -1, 1, 0, true},
        {"DOOR32 to line 8", DropFileKind::Door32Sys, 8, S, 4, -1, 9600, -1, 1, 0, true},
        {"DOOR32 to line 9", DropFileKind::Door32Sys, 9, S, 4, -1, 9600, 45, 1, 0, true},
        {"DOOR32 to line 10", DropFileKind::Door32Sys, 10, S, 4, -1, 9600, 45, 0, 0, true},
        {"DOOR.SYS", DropFileKind::DoorSys, 21, S, 9, -1, 9600, 45, 0, 999, true},
        {"DOOR.SYS to line 1", DropFileKind::DoorSys, 1, S, 9, -1, 2400, -1, 1, 0, true},
        {"DOOR.SYS to line 2", DropFileKind::DoorSys, 2, S, 9, -1, 9600, -1, 1, 0, true},
        {"DOOR.SYS to line 18", DropFileKind::DoorSys, 18, S, 9, -1, 9600, -1, 1, 999, true},
        {"DOOR.SYS to line 19", DropFileKind::DoorSys, 19, S, 9, -1, 9600, 45, 1, 999, true},
        {"DOOR.SYS to line 20", DropFileKind::DoorSys, 20, S, 9, -1, 9600, 45, 0, 999, true},
        {"DORINFO", DropFileKind::DorInfo, 13, S, 1, -1, 9600, 20, 0, 0, true},
        {"DORINFO to line 4", DropFileKind::DorInfo, 4, S, 1, -1, 2400, -1, 1, 0, true},
        {"DORINFO to line 5", DropFileKind::DorInfo, 5, S, 1, -1, 9600, -1, 1, 0, true},
        {"DORINFO to line 9", DropFileKind::DorInfo, 9, S, 1, -1, 9600, -1, 1, 0, true},
        {"DORINFO to line 10", DropFileKind::DorInfo, 10, S, 1, -1, 9600, -1, 0, 0, true},
        {"DORINFO to line 11", DropFileKind::DorInfo, 11, S, 1, -1, 9600, -1, 0, 0, true},
        {"DORINFO to line 12", DropFileKind::DorInfo, 12, S, 1, -1, 9600, 20, 0, 0, true},
        {"CHAIN.TXT", DropFileKind::ChainTxt, 21, S, 9, -1, 9600, 59, 0, 0, true},
        {"CHAIN.TXT to line 13", DropFileKind::ChainTxt, 13, L, 0, -1, 2400, -1, 1, 0, true},
        {"CHAIN.TXT to line 14", DropFileKind::ChainTxt, 14, L, 0, -1, 2400, -1, 0, 0, true},
        {"CHAIN.TXT to line 15", DropFileKind::ChainTxt, 15, L, 0, -1, 2400, -1, 0, 0, false},
        {"CHAIN.TXT to line 19", DropFileKind::ChainTxt, 19, L, 0, -1, 2400, 59, 0, 0, false},
        {"CHAIN.TXT to line 20", DropFileKind::ChainTxt, 20, L, 0, -1, 9600, 59, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Picks the sample that belongs to the row's kind; CHAIN.TXT is what remains after the
        // other three, so a new kind needs its own branch here.
        const std::vector<const char*>& lines = c.kind == DropFileKind::Door32Sys ? door32
                                                : c.kind == DropFileKind::DoorSys ? doorSys
                                                : c.kind == DropFileKind::DorInfo ? dorinfo
                                                                                    : chain;
        DoorInfo info = ParseDropFile(c.kind, FirstLines(lines, c.lines), false);
        EXPECT_EQ(info.line, c.line) << c.what;
        EXPECT_EQ(info.port, c.port) << c.what;
        EXPECT_EQ(info.socket, c.socket) << c.what;
        EXPECT_EQ(info.baud, c.baud) << c.what;
        EXPECT_EQ(info.timeLimit, c.minutes) << c.what;
        EXPECT_EQ(info.ansi, c.ansi) << c.what;
        EXPECT_EQ(info.node, c.node) << c.what;
        EXPECT_EQ(info.lineProblem.empty(), c.lineKnown) << c.what << ": " << info.lineProblem;
    }
}

// The ports, nodes, comm types and baud rates at the edges of what each
// kind allows: ports 0 (local) to 9, nodes 1 to 999, comm types 0 to 2,
// baud rates to 65535 (above is the fastest, 38400).
TEST(DropFiles, EdgesOfPortsNodesAndBaudRates)
{
    struct Case {
        const char* what;
        DropFileKind kind;
        std::string text;
        bool lineKnown;
        int port, node, baud;
    };
    const auto doorSys = [](const char* port, const char* node) {
        return Lines({port, "2400", "8", node, "x", "x", "x", "x", "x", "Bob"});
    };
    // The second line is always 4, so a row shows port 4 only where the comm type makes it a
    // serial port.
    const auto door32 = [](const char* type, const char* baud) {
        return Lines({type, "4", baud, "BBS", "7", "Ann"});
    };
    const auto chain = [](const char* remote, const char* port) {
        return Lines({"7", "Dee", "Dee Caller", "", "", "", "", "", "", "", "", "", "", "1", remote, "60", "", "", "",
                      "9600", port});
    };
    // A port outside the range gives port 0 and a lineProblem, never a port cut to fit: COM10:
    // does not become port 1. A local CHAIN.TXT ignores the port it names, so 9 reads as 0, but a
    // remote one with port 0 has no usable line. Node 0 is no error.
    const Case cases[] = {
        {"COM0: is local", DropFileKind::DoorSys, doorSys("COM0:", "1"), true, 0, 1, 2400},
        {"COM9:", DropFileKind::DoorSys, doorSys("COM9:", "1"), true, 9, 1, 2400},
        {"COM10:", DropFileKind::DoorSys, doorSys("COM10:", "1"), false, 0, 1, 2400},
        {"LPT1:", DropFileKind::DoorSys, doorSys("LPT1:", "1"), false, 0, 1, 2400},
        {"COMX:", DropFileKind::DoorSys, doorSys("COMX:", "1"), false, 0, 1, 2400},
        {"node 999", DropFileKind::DoorSys, doorSys("COM1:", "999"), true, 1, 999, 2400},
        {"node 0", DropFileKind::DoorSys, doorSys("COM1:", "0"), true, 1, 0, 2400},
        {"comm type 0", DropFileKind::Door32Sys, door32("0", "9600"), true, 0, 0, 9600},
        {"comm type -1", DropFileKind::Door32Sys, door32("-1", "9600"), false, 0, 0, 9600},
        {"comm type 3", DropFileKind::Door32Sys, door32("3", "9600"), false, 0, 0, 9600},
        {"baud 65535", DropFileKind::Door32Sys, door32("1", "65535"), true, 4, 0, 65535},
        {"baud 65536", DropFileKind::Door32Sys, door32("1", "65536"), true, 4, 0, 38400},
        {"CHAIN.TXT local", DropFileKind::ChainTxt, chain("0", "9"), true, 0, 0, 9600},
        {"CHAIN.TXT port 1", DropFileKind::ChainTxt, chain("1", "1"), true, 1, 0, 9600},
        {"CHAIN.TXT port 0", DropFileKind::ChainTxt, chain("1", "0"), false, 0, 0, 9600},
    };
    for (const Case& c : cases) {
        DoorInfo info = ParseDropFile(c.kind, c.text, false);
        EXPECT_EQ(info.lineProblem.empty(), c.lineKnown) << c.what << ": " << info.lineProblem;
        EXPECT_EQ(info.port, c.port) << c.what;
        EXPECT_EQ(info.node, c.node) << c.what;
        EXPECT_EQ(info.baud, c.baud) << c.what;
    }
}

// A name keeps the bytes 32 to 254 but 127 (a tab is a blank) and loses
// the blanks around it, also those the cut to 31 characters leaves.
TEST(DropFiles, NameBytes)
{
    // The bytes 1F, 7F and FF are dropped, FE and 80 stay, and the tab turns into a blank.
    EXPECT_EQ(CallerNameFrom("A\x1F B\x7F~\xFE\xFF\x80\tC"), "A B~\xFE\x80 C");
    // The cut to 31 characters leaves the 30 letters and one blank, and that blank is then
    // trimmed. Trimming before the cut only would keep it.
    EXPECT_EQ(CallerNameFrom(std::string(30, 'A') + " Smith"), std::string(30, 'A'));
}

// LF or CR LF, blanks after a value, the last line without its end, lines
// missing at the end: all read as the board meant.
TEST(DropFiles, ReadTolerantly)
{
    DoorInfo short32 = ParseDoor32Sys("2 \n7\t\n38400\nX\n1\n  Ann Caller  \n", true);
    EXPECT_TRUE(short32.found) << short32.problem;
    EXPECT_EQ(short32.callerName, "Ann Caller") << "no alias line: the name";
    EXPECT_EQ(short32.socket, 7);
    EXPECT_EQ(short32.timeLimit, -1) << "no minutes line: no limit";
    EXPECT_EQ(short32.ansi, 1);

    DoorInfo chain = ParseChainTxt("1\r\nDee\r\nDee Caller", false);
    EXPECT_TRUE(chain.found);
    EXPECT_EQ(chain.callerName, "Dee Caller");
    EXPECT_EQ(chain.line, DoorLine::Local);

    // The first name alone has 32 characters, so the cut to 31 takes its last letter and the whole
    // last name.
    DoorInfo longName = ParseDorInfo(Lines({"B", "S", "S", "COM1", "2400", "0",
                                            "Maximilian-Alexander-Bartholomew", "Featherstonehaugh"}));
    EXPECT_EQ(longName.callerName, "Maximilian-Alexander-Bartholome");
    EXPECT_EQ(longName.callerName.size(), 31u);
    EXPECT_EQ(longName.port, 1);
}

// Numbers a board gets wrong: time left below zero is none left, beyond
// what a limit holds is no limit (some boards write seconds where minutes
// belong); a node out of range is no node; a baud rate out of range is the
// fastest.
TEST(DropFiles, WrongNumbers)
{
    struct Case {
        const char* minutes;
        int limit;
    };
    // Text that is no number gives 0 minutes, which differs from a missing line: that gives -1, no
    // limit. 3600 is kept as minutes because it fits below 32767.
    const Case cases[] = {{"-5", 0}, {"0", 0}, {"999", 999}, {"3600", 3600}, {"99999999999999", 32767}, {"x", 0}};
    for (const Case& c : cases) {
        // Every row also carries a baud rate of -1 and node 1000, both out of range, so they are
        // checked along with each time value.
        DoorInfo info = ParseDoor32Sys(Lines({"0", "0", "-1", "B", "1", "Eve", "", "1", c.minutes, "1", "1000"}), false);
        EXPECT_EQ(info.timeLimit, c.limit) << c.minutes;
        EXPECT_EQ(info.node, 0);
        EXPECT_EQ(info.baud, 38400);
    }
    // CHAIN.TXT counts in seconds, and -60 also ends at none left, not at -1, which would mean no
    // limit.
    EXPECT_EQ(ParseChainTxt(Lines({"1", "a", "Dee", "", "", "", "", "", "", "", "", "", "", "1", "0", "-60"}), false).timeLimit, 0);
}

// WWIV writes the seconds left on DOOR32.SYS line 9; its name on line 4
// tells its file from the others, which keep their minutes.
TEST(DropFiles, Door32FromWwivCountsSecondsLeft)
{
    struct Case {
        const char* board;
        const char* left;
        int limit;
    };
    // Seconds are divided by 60 and rounded down: 15180 gives 253, 119 gives 1 and 59 gives 0. The
    // board's name may be in any case, follow a blank or have a version after it, but WWI is too
    // short to match, so its 120 stays 120 minutes.
    const Case cases[] = {
        {"WWIV", "15180", 253},    {"wwiv 5.9", "60", 1},  {" WWIV", "119", 1},
        {"WWIV", "59", 0},         {"WWIV", "59999", 999}, {"WWIV", "60000", 1000},
        {"Synchronet", "120", 120}, {"WWI", "120", 120},   {"", "120", 120},
    };
    for (const Case& c : cases) {
        DoorInfo info = ParseDoor32Sys(Lines({"2", "5", "38400", c.board, "1", "Eve", "", "1", c.left, "1", "1"}), false);
        EXPECT_EQ(info.timeLimit, c.limit) << c.board << " " << c.left;
    }
}

// A file that lacks what a visit needs is refused with the reason: no
// name at all, or no line (which a switch may still name).
TEST(DropFiles, RefusedWithAReason)
{
    // The last field is only a part of the expected reason, so the wording around it can change
    // freely.
    struct Case {
        const char* what;
        DropFileKind kind;
        std::string text;
        const char* problem;
    };
    // The length is passed because the third byte is zero and would otherwise end the string
    // there.
    const std::string junk("\x01\xFF\x00\x9B\x1B[2J\x7F\x02", 9);
    // An empty DOOR32.SYS appears twice since it has both troubles at once, no caller and no comm
    // type, and both must be reported. In the DOOR.SYS rows a port needs the word COM: a bare 2 is
    // not accepted.
    const Case cases[] = {
        {"empty DOOR32", DropFileKind::Door32Sys, "", "no caller"},
        {"empty DOOR32 has no line either", DropFileKind::Door32Sys, "", "comm type"},
        {"DOOR32 without a name", DropFileKind::Door32Sys, Lines({"2", "5", "38400", "B", "1", "", "Alias"}), "no caller"},
        {"DOOR32 comm type 3", DropFileKind::Door32Sys, Lines({"3", "5", "0", "B", "1", "Ann"}), "comm type"},
        {"DOOR32 comm type text", DropFileKind::Door32Sys, Lines({"telnet", "5", "0", "B", "1", "Ann"}), "comm type"},
        {"DOOR32 of junk", DropFileKind::Door32Sys, junk + "\n" + junk + "\n", "no caller"},
        {"empty DOOR.SYS", DropFileKind::DoorSys, "", "no caller"},
        {"DOOR.SYS port 12", DropFileKind::DoorSys, "COM12:\n2400\n\n1\n\n\n\n\n\nBob\n", "no port"},
        {"DOOR.SYS without COM", DropFileKind::DoorSys, "2\n2400\n\n1\n\n\n\n\n\nBob\n", "no port"},
        {"DOOR.SYS truncated", DropFileKind::DoorSys, "COM0:\n2400\n", "no caller"},
        {"DORINFO truncated", DropFileKind::DorInfo, Lines({"B", "S", "S", "COM0"}), "no caller"},
        {"DORINFO of junk", DropFileKind::DorInfo, junk, "no caller"},
        {"CHAIN.TXT remote without a port", DropFileKind::ChainTxt,
         Lines({"1", "a", "Dee", "", "", "", "", "", "", "", "", "", "", "1", "1", "60", "", "", "", "2400", "0"}), "no port"},
        {"empty CHAIN.TXT", DropFileKind::ChainTxt, "", "no caller"},
    };
    for (const Case& c : cases) {
        DoorInfo info = ParseDropFile(c.kind, c.text, false);
        // The two reasons are joined so that a row need not say which of the fields holds its
        // text.
        std::string problems = info.problem + "; " + info.lineProblem;
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.what << ": " << problems;
        // Only the missing name decides this. A file whose line is unknown still counts as found,
        // because the line can be named by other means.
        EXPECT_EQ(info.found, info.problem.empty()) << c.what;
    }
}

// A huge file is read only as far as a drop file goes.
TEST(DropFiles, HugeFileReadsItsFirstLines)
{
    // These eleven lines are a complete DOOR32.SYS. The four million characters and the hundred
    // thousand empty lines added after them must not change what is read.
    std::string text = Lines({"0", "0", "2400", "B", "1", "Eve", "", "1", "10", "1", "1"});
    text += std::string(4'000'000, 'x') + "\n";
    for (int i = 0; i < 100'000; ++i)
        text += "\n";
    DoorInfo info = ParseDoor32Sys(text, false);
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.callerName, "Eve");
}

} // namespace
} // namespace qel
