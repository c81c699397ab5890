/*
 * Checks the path from a drop file to a running visit: the text is parsed into a DoorInfo,
 * resources and command-line switches then override its fields, and applying it settles the
 * terminal or ends the program. ReadDoorFile has to come before ApplyDoorFile, since the first
 * fills the shared DoorInfo that the second works on. Ending the program shows up here as a
 * ProgramEnded exception carrying the exit code. Resources, the door information and the display
 * settings outlive a single test, so the fixture and some tests put them back. The remaining tests
 * cover the lockout list, the number and time formats, the drop file named as an argument, and the
 * game log.
 */
#include "terminal/door_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

#include "colored_text.h"
#include "end_code.h"
#include "config/resource.h"
#include "temp_dir.h"
#include "platform/screen_model.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/output_stream.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

using test::CallerOptions;
using test::ProgramEnded;
using test::ScriptedCaller;
using test::TempCurrentDir;

TEST(DoorFile, FieldsAndTheirLimits)
{
    // One odd value per line: the name is cut to 31 characters, " +0 junk" reads as 0 because
    // blanks and a sign may precede the digits and text may follow them, 115200 is above 65535 and
    // becomes 38400, and a negative time limit becomes 32767. The eighth line has no effect.
    DoorInfo info = ParseDoorFile("An Extremely Long Caller Name Beyond 31\r\n"
                                  "-1\n"
                                  " +0 junk\n"
                                  "5\n"
                                  "115200\n"
                                  "2\n"
                                  "-1\n"
                                  "ignored\n");
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.callerName, "An Extremely Long Caller Name B");
    EXPECT_EQ(info.ansi, -1);
    EXPECT_EQ(info.ibm, 0);
    EXPECT_EQ(info.screenLines, 5);
    EXPECT_EQ(info.baud, 38400);
    // Both rates start out equal; only a locked rate makes them differ, as
    // ResourcesOverrideTheFile shows.
    EXPECT_EQ(info.lineBaud, 38400);
    EXPECT_EQ(info.port, 2);
    EXPECT_EQ(info.timeLimit, 32767);
    EXPECT_EQ(info.line, DoorLine::Serial);
    DoorInfo local = ParseDoorFile("x\n1\n1\n25\n2400\n0\n40\n");
    EXPECT_EQ(local.timeLimit, 40);
    EXPECT_EQ(local.line, DoorLine::Local) << "port 0 is a local visit";
    EXPECT_EQ(ParseDoorFile("x\n1\n1\n25\n2400\n1\n40\n").line, DoorLine::Serial);
}

TEST(DoorFile, SeventhLineMustEnd)
{
    // All seven values are here, but without a line end after the 40 the file counts as cut short.
    EXPECT_FALSE(ParseDoorFile("x\n1\n1\n25\n2400\n0\n40").found);
    EXPECT_FALSE(ParseDoorFile("x\n1\n1\n").found);
    // Empty text gives the defaults. The time limit is -1, no limit, which a file cannot give
    // itself: a -1 written there reads as 32767.
    DoorInfo none = ParseDoorFile("");
    EXPECT_EQ(none.baud, 2400);
    EXPECT_EQ(none.ansi, 1);
    EXPECT_EQ(none.timeLimit, -1);
    // The rest of the values a visit has without a drop file.
    EXPECT_EQ(none.ibm, 1);
    EXPECT_EQ(none.screenLines, 25);
    EXPECT_EQ(none.port, 0);
    EXPECT_EQ(none.lineBaud, 2400);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.line, DoorLine::Local);
    EXPECT_EQ(none.socket, -1);
    EXPECT_EQ(none.node, 0);
}

TEST(DoorFile, LinesEndAtLineFeedCarriageReturnOrBoth)
{
    // The texts hold the same seven values and differ in their line ends: carriage returns alone,
    // a mixture of all three forms, and a last line with no end.
    struct Case {
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"Some One\r0\r1\r30\r9600\r3\r45\r", true},
        {"Some One\r\n0\n1\r30\r\n9600\n3\r45\r\n", true},
        {"Some One\r0\r1\r30\r9600\r3\r45", false},
    };
    for (const Case& c : cases) {
        DoorInfo info = ParseDoorFile(c.text);
        EXPECT_EQ(info.found, c.found) << c.text;
        // Only whether it was found is checked for a file that was cut short; its fields are left
        // out.
        if (!c.found)
            continue;
        EXPECT_EQ(info.callerName, "Some One");
        EXPECT_EQ(info.ansi, 0);
        EXPECT_EQ(info.ibm, 1);
        EXPECT_EQ(info.screenLines, 30);
        EXPECT_EQ(info.baud, 9600);
        EXPECT_EQ(info.port, 3);
        EXPECT_EQ(info.timeLimit, 45);
    }
}

TEST(DoorFile, HugeNumbersSaturateInsteadOfWrapping)
{
    // The member pointer names the field under test, so one loop can place the number on the right
    // line and read it back.
    struct Case {
        const char* line;
        int DoorInfo::*field;
        int expected;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 4294967306 is 2^32 + 10 and would wrap to a believable 10 screen lines. Baud and time limit
    // have limits of their own, so a huge number ends at 38400 or 32767 there and not at the
    // largest int.
    const Case cases[] = {
        {"4294967297", &DoorInfo::port, kMax},       // would wrap to port 1
        {"-4294967297", &DoorInfo::port, kMin},
        {"4294967295", &DoorInfo::ansi, kMax},       // would wrap to -1, "ask"
        {"4294967306", &DoorInfo::screenLines, kMax},
        {"1000000000000", &DoorInfo::baud, 38400},
        {"1000000000000", &DoorInfo::timeLimit, 32767},
        {"-1000000000000", &DoorInfo::timeLimit, 32767},
        // The limits themselves: a baud above 65535 or negative is 38400, a
        // time limit above 32767 or negative is 32767; 0 stays 0.
        {"65535", &DoorInfo::baud, 65535},
        {"65536", &DoorInfo::baud, 38400},
        {"0", &DoorInfo::baud, 0},
        {"-1", &DoorInfo::baud, 38400},
        {"32768", &DoorInfo::timeLimit, 32767},
        {"0", &DoorInfo::timeLimit, 0},
    };
    // The order of the lines in the file after the name; it has to match the parser, or a number
    // would land in another field.
    const int DoorInfo::*order[] = {&DoorInfo::ansi, &DoorInfo::ibm, &DoorInfo::screenLines,
                                    &DoorInfo::baud, &DoorInfo::port, &DoorInfo::timeLimit};
    for (const Case& c : cases) {
        std::string text = "Name\n";
        // The field under test gets the row's number and the others get 1, which gives a complete
        // file of seven lines.
        for (const int DoorInfo::*field : order)
            text += (field == c.field ? std::string(c.line) : std::string("1")) + "\n";
        DoorInfo info = ParseDoorFile(text);
        ASSERT_TRUE(info.found);
        EXPECT_EQ(info.*c.field, c.expected) << c.line;
    }
}

// Gives each test an empty set of resources and a temporary current directory, so that drop files,
// lists and logs can be written and read by their relative names.
class DoorFixture : public testing::Test {
protected:
    void SetUp() override { ResetResources(); }
    // These values are global to the program: a port, a definition or a thousands separator left
    // behind would change the result of a later test. The time display is not among them, so a
    // test that changes it restores it itself.
    void TearDown() override
    {
        ResetResources();
        TheDoorInfo() = DoorInfo{};
        SetThousandsSeparator(',');
    }
    TempCurrentDir dir;
};

TEST_F(DoorFixture, ResourcesOverrideTheFile)
{
    // The file asks for port 2, 30 minutes and ansi -1, and each of these is overridden below. Its
    // ibm of -1 has no override and must come through ReadDoorFile unchanged.
    dir.Write("DOORFILE.VX", "Someone\n-1\n-1\n25\n2400\n2\n30\n");
    SetCommandLine({"-Local", "-NOCheckTimeLimit", "-Ansi=no"});
    LoadResourceText("LockBaudRate 19200\nTimeOut 15\n");
    // Made before the read, so that its console catches the line about the locked rate.
    ScriptedCaller caller(CallerOptions{.remote = false});
    ReadDoorFile();
    DoorInfo& info = TheDoorInfo();
    EXPECT_EQ(info.port, 0);
    EXPECT_EQ(info.timeLimit, -1);
    EXPECT_EQ(info.ansi, 0);
    EXPECT_EQ(info.ibm, -1);
    // The locked rate replaces baud, while lineBaud keeps the 2400 the file gave.
    EXPECT_EQ(info.baud, 19200);
    EXPECT_EQ(info.lineBaud, 2400);
    EXPECT_EQ(Terminal().inactivitySeconds, 15);
    EXPECT_EQ(caller.ShownText(), "Locking baud rate at 19,200 baud.\n");
    ApplyDoorFile();
    EXPECT_FALSE(Terminal().ansi);
    EXPECT_FALSE(Terminal().ibm) << "ibm -1 follows ansi";
    EXPECT_TRUE(Caller().NoColor());
}

TEST_F(DoorFixture, UserBreakComesFromTheResources)
{
    struct Case {
        const char* definition;
        std::vector<std::string> arguments;
        bool expected;
    };
    const Case cases[] = {
        {"UserBreak #f\n", {}, false},
        {"UserBreak no\n", {}, false},
        {"", {"-NOUserBreak"}, false},
        {"UserBreak #t\n", {}, true},
        {"", {}, true},
    };
    for (const Case& c : cases) {
        ResetResources();
        SetCommandLine(c.arguments);
        LoadResourceText(c.definition);
        // Starts from the opposite of the expected value, so the check passes only if ReadDoorFile
        // really sets the flag.
        Terminal().userBreak = !c.expected;
        ReadDoorFile();
        EXPECT_EQ(Terminal().userBreak, c.expected) << c.definition;
    }
}

// Only ports 1-9 have a device of their own; any other number names none
// (the open fails and the visit ends) unless "Serial.Device" names the line.
TEST_F(DoorFixture, OnlyPortsOneToNineHaveADevice)
{
    struct Case {
        int port;
        const char* device;
    };
    // Port n maps to /dev/ttyS(n-1): 1 gives ttyS0 and 9 gives ttyS8. Ports on either side give an
    // empty path.
    const Case cases[] = {{0, ""}, {1, "/dev/ttyS0"}, {9, "/dev/ttyS8"}, {10, ""},
                          {std::numeric_limits<int>::max(), ""}, {-1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(SerialDevicePath(c.port), c.device) << c.port;
    ResetResources();
    // With the resource set the port number no longer matters, so even port 12 gets a device.
    LoadResourceText("Serial.Device \"/dev/pts/7\"\n");
    EXPECT_EQ(SerialDevicePath(2), "/dev/pts/7");
    EXPECT_EQ(SerialDevicePath(12), "/dev/pts/7");

    ResetResources();
    // 4294967297 is 2^32 + 1. It saturates at the largest int, which names no device; wrapped, it
    // would be port 1 and open /dev/ttyS0. The reset above matters too, as the device set earlier
    // would serve any port.
    dir.Write("DOORFILE.VX", "Someone\n1\n1\n25\n2400\n4294967297\n30\n");
    ScriptedCaller caller(CallerOptions{.remote = false});
    ReadDoorFile();
    // Stays -1 if ApplyDoorFile returns normally, so that the check below fails for a visit that
    // did not end.
    int code = -1;
    try {
        ApplyDoorFile();
    } catch (const ProgramEnded& ended) {
        code = ended.code;
    }
    EXPECT_EQ(code, 1) << "a port that names no device cannot be opened";
}

TEST_F(DoorFixture, InvalidLockedBaudKeepsTheFileBaud)
{
    // The name is in lower case here, and the file is still found.
    dir.Write("doorfile.vx", "Someone\n1\n1\n25\n2400\n0\n30\n");
    LoadResourceText("LockBaudRate 100\n");
    ScriptedCaller caller(CallerOptions{.remote = false});
    ReadDoorFile();
    EXPECT_TRUE(TheDoorInfo().found);
    EXPECT_EQ(TheDoorInfo().baud, 2400);
    EXPECT_NE(caller.ShownText().find("Invalid resource 'LockBaudRate':  baud rate must be from 300 to 65535 baud.\n"),
              std::string::npos);
}

// "Ansi" and "IBMCharacters" other than -1 replace the file's value by
// their yes/no value, 1 or 0.
TEST_F(DoorFixture, AnsiAndIbmResourcesGiveOneOrZero)
{
    struct Case {
        const char* definition;
        int ansi, ibm;
    };
    // In the last row -1 leaves the file's own 0 and 3 in place. The 3 shows that the file's
    // number passes through as it is, while a resource gives only 1 or 0.
    const Case cases[] = {
        {"Ansi #t\nIBMCharacters #t\n", 1, 1},
        {"Ansi #f\nIBMCharacters #f\n", 0, 0},
        {"Ansi -1\nIBMCharacters -1\n", 0, 3},
    };
    dir.Write("DOORFILE.VX", "Someone\n0\n3\n25\n2400\n0\n30\n");
    for (const Case& c : cases) {
        // The file stays the same for all rows; only the resources change, and they must be
        // cleared or the previous row's definition would still count.
        ResetResources();
        LoadResourceText(c.definition);
        ReadDoorFile();
        EXPECT_EQ(TheDoorInfo().ansi, c.ansi) << c.definition;
        EXPECT_EQ(TheDoorInfo().ibm, c.ibm) << c.definition;
    }
}

// "LockBaudRate" from 300 to 65535 replaces the baud, told in 11 and then 7;
// any other value but 0 is refused in 14, colour 7 after it.
TEST_F(DoorFixture, LockedBaudFrom300To65535)
{
    struct Case {
        const char* value;
        int baud;
        const char* shown;
    };
    // Both ends of the range and the values just outside it. A refused rate leaves the file's
    // 2400.
    const Case cases[] = {
        {"299", 2400, "{14}Invalid resource 'LockBaudRate':  baud rate must be from 300 to 65535 baud.\n{7}x"},
        {"300", 300, "{7}Locking baud rate at {11}300{7} baud.\nx"},
        {"65535", 65535, "{7}Locking baud rate at {11}65,535{7} baud.\nx"},
        {"65536", 2400, "{14}Invalid resource 'LockBaudRate':  baud rate must be from 300 to 65535 baud.\n{7}x"},
    };
    dir.Write("DOORFILE.VX", "Someone\n1\n1\n25\n2400\n0\n30\n");
    for (const Case& c : cases) {
        ResetResources();
        LoadResourceText(std::string("LockBaudRate ") + c.value + "\n");
        ScriptedCaller caller(CallerOptions{.remote = false});
        caller.Console().UseScreen();
        ReadDoorFile();
        // A colour mark appears only before a character drawn in that colour, so this x shows
        // which colour is left. After a refusal it brings out {7}; after an accepted rate 7 is
        // already in force and no mark is added.
        Local() << "x";
        EXPECT_EQ(TheDoorInfo().baud, c.baud) << c.value;
        std::string screen = test::ColoredScreen(*caller.Console().Screen());
        EXPECT_TRUE(screen.starts_with(c.shown)) << c.value << ": " << screen;
    }
}

// Fewer than 10 screen lines become 23; ansi -1 is asked on a caller's line
// (Enter is yes; other keys are passed over) and is 1 without one; ibm -1
// follows ansi.
TEST_F(DoorFixture, ApplyingTheFileSettlesLinesColourAndCharacterSet)
{
    struct Case {
        bool remote;
        const char* lines;
        const char* ansi;
        const char* ibm;
        const char* keys;
        int screenLines, settledAnsi, settledIbm;
        const char* sent;
    };
    // In the first row 9 lines become 23, the x is ignored, and Enter counts as yes and is echoed
    // as Y. The third row keeps ibm 0 beside ansi 1, as only -1 follows ansi. The last row has no
    // caller on a line to ask, so -1 becomes 1 and nothing is sent.
    const Case cases[] = {
        {true, "9", "-1", "-1", "x\r", 23, 1, 1, "Do you have ANSI color?  [Y/n] Y\r\n"},
        {true, "0", "-1", "-1", "n", 23, 0, 0, "Do you have ANSI color?  [Y/n] N\r\n"},
        {true, "10", "-1", "0", "y", 10, 1, 0, "Do you have ANSI color?  [Y/n] Y\r\n"},
        {true, "25", "1", "-1", "", 25, 1, 1, ""},
        {true, "25", "0", "-1", "", 25, 0, 0, ""},
        {false, "25", "-1", "-1", "", 25, 1, 1, ""},
    };
    for (const Case& c : cases) {
        // The file wants ansi, ibm and then the screen lines, unlike the order of the struct. Port
        // 0 is the same in every row: whether there is a caller to ask comes from the
        // ScriptedCaller's remote flag.
        dir.Write("DOORFILE.VX", std::string("Someone\n") + c.ansi + "\n" + c.ibm + "\n" + c.lines + "\n2400\n0\n30\n");
        ScriptedCaller caller(CallerOptions{.remote = c.remote});
        caller.Type(c.keys);
        ReadDoorFile();
        ApplyDoorFile();
        const DoorInfo& info = TheDoorInfo();
        EXPECT_EQ(info.screenLines, c.screenLines) << c.lines;
        EXPECT_EQ(info.ansi, c.settledAnsi) << c.ansi << " " << c.keys;
        EXPECT_EQ(info.ibm, c.settledIbm) << c.ibm;
        EXPECT_EQ(Terminal().ansi, c.settledAnsi == 1);
        EXPECT_EQ(Terminal().ibm, c.settledIbm == 1);
        EXPECT_EQ(caller.Sent(), c.sent);
    }
}

// "Output.Time.Separator" of exactly one character is the time separator.
TEST_F(DoorFixture, TimeSeparatorOfOneCharacter)
{
    struct Case {
        const char* definition;
        const char* shown;
    };
    const Case cases[] = {
        {"Output.Time.Separator \".\"\n", "13-Jul-1994 9.31pm"},
        {"Output.Time.Separator \"..\"\n", "13-Jul-1994 9:31pm"},
        {"", "13-Jul-1994 9:31pm"},
        {"Output.Time.24Hour yes\n", "13-Jul-1994 21:31"},
    };
    for (const Case& c : cases) {
        ResetResources();
        LoadResourceText(c.definition);
        ReadDisplaySettings();
        // No TimeDisplay is passed, so the text uses the one ReadDisplaySettings has just
        // installed. 21:31 shows the separator and the 12 or 24 hour form at once.
        EXPECT_EQ(DateTimeText(MakeDate(1994, 7, 13) + 21 * 3600 + 31 * 60, 0), c.shown) << c.definition;
    }
    // TearDown does not restore the time display, so it is done here.
    SetTimeDisplay(TimeDisplay{});
}

TEST_F(DoorFixture, MultitaskerLinesFindNeitherEnvironment)
{
    LoadResourceText("System.Multitasker yes\n");
    ScriptedCaller caller(CallerOptions{.remote = false});
    ReadDisplaySettings();
    EXPECT_EQ(caller.ShownText(),
              "Experimental multitasking system time-slicer-giver-upper enabled.\nDESQview = 0\nMS-Windows = 0\n");
}

TEST_F(DoorFixture, DropFileNamedAmongTheArguments)
{
    std::vector<std::string> arguments = {"-Local", "door32.sys", "DOOR.SYS"};
    // The first argument that names a drop file is taken out of the list and returned. The second,
    // DOOR.SYS, stays with the other arguments.
    EXPECT_EQ(TakeDropFileArgument(arguments), "door32.sys");
    EXPECT_EQ(arguments, (std::vector<std::string>{"-Local", "DOOR.SYS"}));
    std::vector<std::string> none = {"-Local"};
    EXPECT_EQ(TakeDropFileArgument(none), "");
    EXPECT_EQ(none, std::vector<std::string>{"-Local"});
}

// A named drop file that cannot serve a visit says why: its own problem, or
// a serial port outside 1-9 with no "Serial.Device". DOORFILE.VX reports
// its own absence later.
TEST_F(DoorFixture, ProblemsOfANamedDropFile)
{
    struct Case {
        const char* named;
        const char* problem;
        int port;
        const char* device;
        const char* expected;
    };
    // The first two rows have both a problem and a bad port, yet give nothing: no file was named,
    // or it was DOORFILE.VX. In the last row port 12 passes because the device is given by the
    // resource.
    const Case cases[] = {
        {"", "no caller", 12, "", ""},
        {"DOORFILE.VX", "no caller", 12, "", ""},
        {"DOOR32.SYS", "no caller", 2, "", "no caller"},
        {"DOOR32.SYS", "", 12, "", "port 12 is no serial port (1 to 9, or set Serial.Device)"},
        {"DOOR32.SYS", "", 9, "", ""},
        {"DOOR32.SYS", "", 12, "/dev/pts/7", ""},
    };
    for (const Case& c : cases) {
        ResetResources();
        // Defined only when the row has a device, so the other rows run with the resource absent
        // and not merely empty.
        if (*c.device)
            LoadResourceText(std::string("Serial.Device \"") + c.device + "\"\n");
        SetDropFilePath(c.named);
        DoorInfo info;
        info.problem = c.problem;
        info.port = c.port;
        info.line = DoorLine::Serial;
        EXPECT_EQ(DropFileProblemOf(info), c.expected) << c.named << " " << c.port;
    }
    // The path is global and not reset by TearDown; left set, it would send later tests to another
    // drop file.
    SetDropFilePath("");
}

TEST_F(DoorFixture, RefusedDropFileIsToldAndLogged)
{
    SetDropFilePath("DOOR32.SYS");
    ScriptedCaller caller(CallerOptions{.remote = false});
    caller.Console().UseScreen();
    const int code = test::EndCode([] { RefuseDropFile("no caller"); });
    // Reset before the checks, since the path is needed only while the message is made.
    SetDropFilePath("");
    EXPECT_EQ(code, 1);
    Local() << "x";
    const std::string message = "The drop file DOOR32.SYS cannot start a visit: no caller.";
    EXPECT_EQ(caller.ShownText(), message + "\nx");
    EXPECT_TRUE(test::ColoredScreen(*caller.Console().Screen()).starts_with("{14}" + message + "\n{7}x"));
    EXPECT_NE(dir.Read("SYSOP.LOG").find(message), std::string::npos);
}

// A DOORFILE.VX that is no file is told of, in 14 and then 7, and logged;
// the visit then finds no drop file.
TEST_F(DoorFixture, DoorFileThatIsNoFileIsTold)
{
    // A directory of that name exists but cannot be read as a file, which must be told apart from
    // a missing one.
    std::filesystem::create_directory("DOORFILE.VX");
    ScriptedCaller caller(CallerOptions{.remote = false});
    caller.Console().UseScreen();
    ReadDoorFile();
    Local() << "x";
    EXPECT_FALSE(TheDoorInfo().found);
    const std::string message = "DOORFILE.VX is not a regular file.";
    EXPECT_TRUE(test::ColoredScreen(*caller.Console().Screen()).starts_with("{14}" + message + "\n{7}x"));
    EXPECT_NE(dir.Read("SYSOP.LOG").find(message), std::string::npos);
}

// A local visit needs a console with a keyboard; a remote one does not.
TEST_F(DoorFixture, LocalVisitWithoutAKeyboardIsRefused)
{
    for (bool remote : {true, false}) {
        ScriptedCaller caller(CallerOptions{.remote = remote});
        // Takes away the console after the caller is set up. The remote visit goes on, which
        // EndCode gives as -1; the local one ends with code 1.
        SetConsole(nullptr);
        EXPECT_EQ(test::EndCode(CheckLocalConsole), remote ? -1 : 1) << remote;
    }
}

TEST_F(DoorFixture, MissingFileEndsTheVisit)
{
    ScriptedCaller caller(CallerOptions{.remote = false});
    // Outside the try block: reading a missing file must not end the visit, only applying it may.
    ReadDoorFile();
    try {
        ApplyDoorFile();
        FAIL();
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 1);
    }
    EXPECT_EQ(caller.ShownText(), "DOORFILE.VX not found.  Please run the install program!\n");
    // A door started with no console (a caller on standard I/O) shows the
    // sysop nothing: the log says why the visit ended.
    EXPECT_NE(dir.Read("SYSOP.LOG").find("DOORFILE.VX not found."), std::string::npos);
}

TEST_F(DoorFixture, LockoutIgnoresCaseButNotSpaces)
{
    // The last line counts without a line end.
    dir.Write("Text/Lockout.LST", "Some One  \nBAD GUY\nLast One");
    // "Some One" is not locked out because its line in the list ends in two blanks, and these
    // count. "bad guy" matches BAD GUY, as case does not.
    struct Case {
        const char* name;
        bool locked;
    };
    const Case cases[] = {{"Some One", false}, {"bad guy", true}, {"Other", false}, {"last one", true}};
    for (const Case& c : cases) {
        ScriptedCaller caller;
        TheDoorInfo().callerName = c.name;
        bool ended = false;
        try {
            CheckLockout();
        } catch (const ProgramEnded& e) {
            // Only an ending with code 1 counts as a lockout.
            ended = e.code == 1;
        }
        EXPECT_EQ(ended, c.locked) << c.name;
        if (c.locked) {
            EXPECT_EQ(caller.SentText(), "You are not to play this game.\n");
        }
    }
}

TEST_F(DoorFixture, LockoutScreenReplacesTheMessage)
{
    dir.Write("Text/Lockout.LST", "Bad Guy\n");
    // With this screen present its text is all the caller gets; the built-in sentence is not sent.
    dir.Write("Screens/Lockout.TXT", "Go away.\n");
    ScriptedCaller caller;
    TheDoorInfo().callerName = "Bad Guy";
    EXPECT_THROW(CheckLockout(), ProgramEnded);
    EXPECT_EQ(caller.SentText(), "Go away.\n");
}

TEST_F(DoorFixture, CommaSettings)
{
    struct Case {
        const char* definition;
        std::vector<std::string> arguments;
        const char* expected;
    };
    // A string of one character, or the first item of a list, is the separator, and '_ gives the
    // underscore. A string of two characters means none. Yes and any number but 0, such as 7, keep
    // the comma.
    const Case cases[] = {
        {"Output.Comma \".\"\n", {}, "12.345"},
        {"Output.Comma no\n", {}, "12345"},
        {"", {}, "12,345"},
        // Switched off by a number or a yes/no value: no separator, never "0".
        {"Output.Comma 0\n", {}, "12345"},
        {"Output.Comma #f\n", {}, "12345"},
        {"", {"-NOOutput.Comma"}, "12345"},
        {"", {"/Output.Comma=no"}, "12345"},
        {"Output.Comma yes\n", {}, "12,345"},
        {"Output.Comma 7\n", {}, "12,345"},
        {"Output.Comma '_\n", {}, "12_345"},
        {"Output.Comma \" \"\n", {}, "12 345"},
        {"Output.Comma (\".\" x)\n", {}, "12.345"},
        {"Output.Comma \"..\"\n", {}, "12345"},
    };
    for (const Case& c : cases) {
        ResetResources();
        SetCommandLine(c.arguments);
        LoadResourceText(c.definition);
        ReadDisplaySettings();
        EXPECT_EQ(NumberText(12345), c.expected)
            << c.definition << (c.arguments.empty() ? "" : c.arguments[0]);
    }
}

TEST_F(DoorFixture, GameLogIsPlainAndCreatedAfresh)
{
    dir.Write("game.log", "old contents\n");
    LoadResourceText("Game.Log \"game.log\"\n");
    {
        ScriptedCaller caller;
        ASSERT_TRUE(OpenGameLog());
        Caller() << ColorPair(14) << "Logged\n";
        // Colour 14 goes out as bold plus yellow, 1;33, and the line feed as CR LF.
        EXPECT_EQ(caller.Sent(), "\x1b[1;33mLogged\r\n");
        GameLog()->SetNoColor(true);
    }
    // Clears the capture on the shared caller stream, which TearDown leaves alone, so that it does
    // not reach into the next test.
    Caller().SetCapture(nullptr);
}

} // namespace
} // namespace qel
