/*
 * Checks how the drop files of different boards are read into one DoorInfo. DropFileKindOf picks
 * the format from the file name alone, ParseDropFile passes the text to the parser of that kind,
 * and each parser takes its values by line number. What the formats disagree on, such as seconds
 * or minutes and where the alias stands, is settled there, so the same fields can be checked for
 * all of them. A missing name and a missing line are reported separately, in problem and
 * lineProblem.
 */
#include "terminal/drop_files.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Every line gets an end, the last one too; a test of a missing last end has to write its text by
// hand.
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
    // The whole last part of the path must match, so MYDOOR.SYS and a directory called DOOR32.SYS
    // do not count. DORINFO needs a number before its extension, and that number may have more
    // than one digit.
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
    struct Case {
        const char* what;
        DropFileKind kind;
        bool alias;
        std::string text;
        std::string name;
        DoorLine line;
        // These are filled by position in the rows below. A value of -1 for socket means that the
        // kind of line has none, and 0 for port or node means that none is given.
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
    const std::string dorinfo = Lines({"My BBS", "Sy", "Sop", "COM0", "0 BAUD,N,8,1", "0", "CAROL", "CALLER",
                                       "Town", "1", "30", "20", "-1"});
    const std::string chain = Lines({"7", "Dee", "Dee Caller", "", "21", "F", "100", "01/01/94", "80", "25",
                                     "50", "0", "0", "1", "0", "1800.50", "g", "d", "l", "38400", "0"});
    // A format that does not give the number of screen lines yields 25. The same text is parsed
    // with and without the alias flag, and only the name may differ.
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
    }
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

    // The first name alone has 32 characters, so the limit of 31 cuts its last letter and leaves
    // nothing of the second name.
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
    // 3600 is kept as minutes, although it may have been meant as seconds; only a number too large
    // to hold becomes 32767. Text that is no number counts as 0, which means no time left, not no
    // limit.
    const Case cases[] = {{"-5", 0}, {"0", 0}, {"999", 999}, {"3600", 3600}, {"99999999999999", 32767}, {"x", 0}};
    for (const Case& c : cases) {
        // The baud rate of -1 and node 1000 stay the same in each case, as both are out of range
        // and must give 38400 and 0.
        DoorInfo info = ParseDoor32Sys(Lines({"0", "0", "-1", "B", "1", "Eve", "", "1", c.minutes, "1", "1000"}), false);
        EXPECT_EQ(info.timeLimit, c.limit) << c.minutes;
        EXPECT_EQ(info.node, 0);
        EXPECT_EQ(info.baud, 38400);
    }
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
    // board name is matched at its start, in any case and after leading blanks, so "wwiv 5.9"
    // counts and "WWI" does not.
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
    struct Case {
        const char* what;
        DropFileKind kind;
        std::string text;
        const char* problem;
    };
    // The length is given because the text holds a NUL byte; built from the literal alone, the
    // string would end after two bytes.
    const std::string junk("\x01\xFF\x00\x9B\x1B[2J\x7F\x02", 9);
    // An empty DOOR32.SYS appears twice because it lacks both things, and each row looks for one
    // of the two reasons. COM12 is refused because it names no port the door can use.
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
        // The two reasons are joined, since a row does not say which field should hold its text.
        std::string problems = info.problem + "; " + info.lineProblem;
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.what << ": " << problems;
        // Only the first reason decides found: a file with a name but no usable line still counts
        // as found, so that a switch can supply the line.
        EXPECT_EQ(info.found, info.problem.empty()) << c.what;
    }
}

// A huge file is read only as far as a drop file goes.
TEST(DropFiles, HugeFileReadsItsFirstLines)
{
    // The eleven lines that matter come first. The line of four million characters and the 100,000
    // empty ones after it must not change what was read.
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
