#include "config/resource.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "config/resource_parser.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh empty directory with a fresh dictionary.
class ResourceFiles : public ::testing::Test {
protected:
    // Resource files are looked up from the working directory, so each test moves into its own.
    // Files a test writes after this reset are still seen by its first lookup.
    void SetUp() override
    {
        old_ = fs::current_path();
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/qel-resource-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::current_path(dir_);
        ResetResources();
    }
    void TearDown() override
    {
        ResetResources();
        // Leave the directory before deleting it, or the process would stand in one that no longer
        // exists.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static void Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next lookup.
        std::ofstream(name, std::ios::binary) << text;
    }

    fs::path old_;
    fs::path dir_;
};

TEST_F(ResourceFiles, EarlierFileAndEarlierLineWin)
{
    // The first TimeOut line beats the second, and this file beats RESOURCE.DEF, which leaves 45
    // out of 45, 50 and 90.
    Write("RESOURCE.DAT", "TimeOut 45\nTimeOut 50\n");
    Write("RESOURCE.DEF", "TimeOut 90\nOnlyInDef 7\n");
    EXPECT_EQ(ResourceKey("TimeOut", 10).AsInt(), 45);
    EXPECT_EQ(ResourceKey("onlyindef", 0).AsInt(), 7);
    EXPECT_EQ(ResourceKey("Missing", 12).AsInt(), 12);
}

TEST_F(ResourceFiles, NodeExtensionFileComesFirst)
{
    Write("RESOURCE.DAT", "TimeOut 45\n");
    Write("RESOURCE.DEF", "TimeOut 90\n");
    Write("RESOURCE.7", "TimeOut 20\n");
    SetCommandLine({"/N7"});
    EXPECT_EQ(NodeExtension(), "7");
    EXPECT_EQ(ResourceKey("TimeOut", 10).AsInt(), 20);
}

// A directory or file named on the command line ("qel Export /nfs/www") is
// not a switch, even though it starts with "/": it sets no resource and names
// no node extension.
TEST_F(ResourceFiles, PathsAreNotSwitches)
{
    Write("RESOURCE.DAT", "Local #f\n");
    // "/Local/qel" is the sharp case: taken as a switch it could turn Local on, yet the file's #f
    // must stand.
    SetCommandLine({"Export", "/nfs/www", "/Local/qel"});
    EXPECT_EQ(NodeExtension(), "");
    EXPECT_FALSE(ResourceKey("Local", 0).AsBool());
    EXPECT_TRUE(IsSwitchArgument("/Local"));
    EXPECT_TRUE(IsSwitchArgument("-N2"));
    EXPECT_FALSE(IsSwitchArgument("/var/www/qel"));
    EXPECT_FALSE(IsSwitchArgument("Export"));
}

TEST_F(ResourceFiles, SysopFilesAreFoundWhateverTheirCase)
{
    // On a case-sensitive file system an exact lookup of RESOURCE.DAT would miss this file and
    // give the default 10.
    Write("resource.dat", "TimeOut 33\n");
    EXPECT_EQ(ResourceKey("TimeOut", 10).AsInt(), 33);
}

TEST_F(ResourceFiles, FlavourFileOnlyAddsUndefinedNames)
{
    Write("RESOURCE.DAT", "TimeOut 45\n");
    fs::create_directories("flavors/0");
    Write("flavors/0/resource.dat", "TimeOut 99\nFlavourOnly \"yes\"\n");
    // No lookup has come before this load, and TimeOut still ends as 45 rather than 99: the main
    // files win even when a flavour file is loaded first.
    EXPECT_TRUE(LoadResourceFile("flavors/0/resource.dat"));
    EXPECT_FALSE(LoadResourceFile("flavors/9/resource.dat"));
    EXPECT_EQ(ResourceKey("TimeOut", 0).AsInt(), 45);
    EXPECT_TRUE(ResourceKey("FlavourOnly", 0).AsBool());
}

TEST_F(ResourceFiles, LastLineWithoutLineEndAndEofMarker)
{
    // The marker ends only its own file: After stays undefined, but RESOURCE.DEF is still read.
    // Lost has no line end and is ignored, so its lookup gives the default 0.
    Write("RESOURCE.DAT", "First 1\n#eof\nAfter 2\n");
    Write("RESOURCE.DEF", "Kept 3\nLost 4");
    EXPECT_EQ(ResourceKey("First", 0).AsInt(), 1);
    EXPECT_EQ(ResourceKey("After", 0).AsInt(), 0);
    EXPECT_EQ(ResourceKey("Kept", 0).AsInt(), 3);
    EXPECT_EQ(ResourceKey("Lost", 0).AsInt(), 0);
}

struct SwitchCase {
    std::vector<std::string> arguments;
    bool expected;
};

TEST_F(ResourceFiles, SwitchFormsOverrideTheFiles)
{
    Write("RESOURCE.DAT", "Local #f\n");
    // Among several switches the last one wins. A bare word is no switch, and "-Locale" must not
    // match Local by its beginning.
    const SwitchCase cases[] = {
        {{"-Local"}, true},          {{"/local=yes"}, true},      {{"-Local=no"}, false},
        {{"/NOLocal"}, false},       {{"-nolocal"}, false},       {{"-Local=0"}, false},
        {{"-Local", "/NOLocal"}, false}, {{"/NOLocal", "-Local=Y"}, true},
        {{"Local"}, false},          {{"-Locale"}, false},
    };
    for (const SwitchCase& c : cases) {
        // Without the reset, a switch from one row could decide the next.
        ResetResources();
        SetCommandLine(c.arguments);
        EXPECT_EQ(ResourceKey("Local", 0).AsBool(), c.expected) << c.arguments[0];
    }
}

// A switch that tries to give a number or a text is refused: the resource
// keeps what the files give it (or its default), and the switch is listed
// for the sysop. Switches that set no resource value are never refused.
TEST_F(ResourceFiles, SwitchWithANumberOrTextIsRefused)
{
    Write("RESOURCE.DAT", "Game.Log \"game.log\"\n");
    // Yes-or-no values such as off and TRUE are accepted in either case. The node, help and
    // unknown double-dash forms must not appear in the refused list, which keeps command-line
    // order and the arguments as typed.
    SetCommandLine({"-TimeOut=30", "/Game.Log=other.log", "-Local=off", "-N2", "-H5", "-h", "--help", "--x=1",
                    "-Ansi=TRUE", "-Lottery="});
    EXPECT_EQ(ResourceKey("TimeOut", 60).AsInt(), 60);
    EXPECT_FALSE(ResourceKey("TimeOut", 60).IsDefined());
    EXPECT_EQ(ResourceKey("Game.Log", "").AsText(), "game.log");
    EXPECT_FALSE(ResourceKey("Local", 1).AsBool());
    EXPECT_TRUE(ResourceKey("Ansi", 0).AsBool());
    EXPECT_TRUE(ResourceKey("Lottery", 1).AsBool());
    std::vector<std::string> refused;
    for (const RefusedSwitch& r : RefusedSwitches())
        refused.push_back(r.argument + " " + r.name);
    EXPECT_EQ(refused, (std::vector<std::string>{"-TimeOut=30 TimeOut", "/Game.Log=other.log Game.Log",
                                                 "-Lottery= Lottery"}));
}

// The node extension is what follows the N of a switch, at most three
// characters, N in either case.
TEST_F(ResourceFiles, NodeExtensionIsUpToThreeCharactersAfterTheN)
{
    const struct {
        std::vector<std::string> arguments;
        const char* file;
    } cases[] = {
        {{"-n7"}, "RESOURCE.7"},
        {{"/N12"}, "RESOURCE.12"},
        {{"-N1234"}, "RESOURCE.123"},
        {{"-N7", "-N"}, "RESOURCE.7"},  // an N with nothing after it names no extension
    };
    for (const auto& c : cases) {
        Write(c.file, "TimeOut 20\n");
        ResetResources();
        SetCommandLine(c.arguments);
        EXPECT_EQ(ResourceKey("TimeOut", 60).AsInt(), 20) << c.arguments.back();
        std::filesystem::remove(c.file);
    }
}

// A switch sets its resource to the number 1 or 0; an argument that is no
// switch sets nothing.
TEST_F(ResourceFiles, SwitchesGiveOneOrZero)
{
    Write("RESOURCE.DAT", "TimeOut 45\n");
    const struct {
        const char* argument;
        int value;
    } cases[] = {
        {"-TimeOut", 1}, {"-TimeOut=on", 1}, {"/NOTimeOut", 0}, {"TimeOut", 45},
    };
    for (const auto& c : cases) {
        ResetResources();
        SetCommandLine({c.argument});
        EXPECT_EQ(ResourceKey("TimeOut", 60).AsInt(), c.value) << c.argument;
    }
    EXPECT_TRUE(RefusedResourceFiles().empty());
}

TEST_F(ResourceFiles, DefaultsAndEmptyDefinitions)
{
    Write("RESOURCE.DAT", "Empty\n");
    EXPECT_EQ(ResourceKey("Empty", 5).AsInt(), 0);
    EXPECT_EQ(ResourceKey("Empty", "x").AsText(), "");
    EXPECT_FALSE(ResourceKey("Empty", 1).AsBool());
    EXPECT_EQ(ResourceKey("TextDefault", "12").AsInt(), 12);
    EXPECT_EQ(ResourceKey("TextDefaultWithWord", "12 days").AsInt(), 12);  // the leading digits
    EXPECT_TRUE(ResourceKey("IntDefault", 3).AsBool());
    EXPECT_FALSE(ResourceKey("IntDefaultZero", 0).AsBool());
    EXPECT_EQ(ResourceKey("IntDefault", 3).AsText(), "3");
    EXPECT_FALSE(ResourceKey("IntDefault", 3).IsDefined());
}

struct ValueCase {
    const char* line;
    std::int64_t number;
    const char* text;
    bool yes;
};

TEST_F(ResourceFiles, ValueKinds)
{
    const ValueCase cases[] = {
        {"V \".\"", 0, ".", false},        {"V (12 34)", 12, "12", true},
        {"V ((1) 2)", 0, "", false},       {"V ON", 0, "ON", true},
        {"V Yes", 0, "Yes", true},         {"V t", 0, "t", true},
        {"V 1", 1, "1", true},             {"V -3", -3, "-3", true},
        {"V #t", 1, "", true},             {"V off", 0, "off", false},
        {"V no", 0, "no", false},          {"V 0", 0, "0", false},
        {"V false", 0, "false", false},    {"V #F", 0, "", false},
        {"V 'quoted", 0, "quoted", false}, {"V 12abc", 0, "12abc", false},
        {"V +", 0, "+", false},            {"V [5 6}", 5, "5", true},
        // Byte 33 is the first that makes a symbol.
        {"V !", 0, "!", false},
        // ~a is a bell (7), ~v a vertical tab (11).
        {"V \"~a~v\"", 0, "\a\v", false},
        // Only a list first stands for nothing; a list after it does not count.
        {"V (1 (2))", 1, "1", true},
        // A sign and digits make a number; a sign before other bytes a symbol.
        {"V +7", 7, "+7", true},           {"V +a7", 0, "+a7", false},
        // Brackets and quotes end a symbol.
        {"V x[5]", 0, "x", false},         {"V x{5}", 0, "x", false},
        {"V x}", 0, "x", false},           {"V x'q", 0, "x", false},
        {"V x\"s\"", 0, "x", false},
    };
    for (const ValueCase& c : cases) {
        ResetResources();
        LoadResourceText(std::string(c.line) + "\n");
        ResourceKey key("V", 99);
        EXPECT_EQ(key.AsInt(), c.number) << c.line;
        EXPECT_EQ(key.AsText(), c.text) << c.line;
        EXPECT_EQ(key.AsBool(), c.yes) << c.line;
    }
}

TEST(ResourceParser, StringEscapesAndLineCleaning)
{
    // In a string, ~e is the escape byte, ~n a line feed, ~~ a tilde and ~" a quote that does not
    // end the string.
    auto items = ParseResourceItems("\"~e[1m\" \"a~nb~~c~\"\"");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "\x1b[1m");
    EXPECT_EQ(items[1].text, "a\nb~c\"");
    // The backspace removes the b before it, the tab becomes a space, and the other control and
    // high bytes vanish. The literal is split so that the e is not read as part of the hex escape.
    auto lines = ResourceLines("ab\bc\td\x01\x7f\xff" "e\r\nnext\n");
    ASSERT_EQ(lines.size(), 3u); // CR and LF each end a line
    EXPECT_EQ(lines[0], "ac de");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "next");
}

// Of the bytes that are not tab or backspace only 32 to 254, without 127,
// stay in a line.
TEST(ResourceParser, LinesKeepTheBytesFromThirtyTwoToTwoFiftyFour)
{
    auto lines = ResourceLines("a\x1f" "b c\xfe" "d\xff" "e\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ab c\xfe" "de");
}

TEST(ResourceParser, ErrorsCutTheLineShort)
{
    struct Case {
        const char* line;
        std::size_t count;
    };
    const Case cases[] = {
        {"Name a b #x c", 3}, {"Name a ) b", 2}, {"Name a \"unclosed", 2},
        {"Name (a (b c) d", 2}, {"Name \xc8\xc9 x", 3},
        {"Name #t b", 3},  // a yes/no constant is two bytes, then the next item
        {"Name ' b", 1},   // a quote must be followed directly by a symbol
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseResourceItems(c.line).size(), c.count) << c.line;
}

// Lines that reach the parser uncleaned (the translation file's) may hold
// tabs and other control bytes: a tab separates items like a space, any
// other control byte ends the line's items.
TEST(ResourceParser, ControlBytesSeparateOrEndTheItems)
{
    struct Case {
        std::string line;
        std::vector<std::string> texts;
    };
    // The row with a zero byte gives its length, since the string would otherwise stop there. In
    // the last row the control byte inside the list discards the list too.
    const Case cases[] = {
        {"\"Credits\"\t\"Gold\"", {"Credits", "Gold"}},
        {"\tName\t\ta\t", {"Name", "a"}},
        {"Name a\x01 b", {"Name", "a"}},
        {"Name a\x7f b", {"Name", "a"}},
        {"Name \"s\"\x1b x", {"Name", "s"}},
        {std::string("Name\0x", 6), {"Name"}},
        {"x (a\rb) c", {"x"}},
    };
    for (const Case& c : cases) {
        auto items = ParseResourceItems(c.line);
        ASSERT_EQ(items.size(), c.texts.size()) << c.line;
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].text, c.texts[i]) << c.line;
    }
}

// Follows the first item of each level and counts lists until something else is reached: ((7))
// gives 2, a bare 7 gives 0, and an empty list counts as one level.
std::size_t ListDepth(const ResourceItem& item)
{
    std::size_t depth = 0;
    for (const ResourceItem* at = &item; at->kind == ResourceItem::Kind::List; ++depth) {
        if (at->items.empty())
            return depth + 1;
        at = &at->items[0];
    }
    return depth;
}

TEST(ResourceParser, NestingIsCappedAtThirtyTwoLists)
{
    auto nested = [](std::size_t depth) {
        return "V " + std::string(depth, '(') + "7" + std::string(depth, ')') + " x";
    };
    auto items = ParseResourceItems(nested(32));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(ListDepth(items[1]), 32u);
    EXPECT_EQ(items[2].text, "x");
    // One list deeper is an error: the line's items end before it.
    items = ParseResourceItems(nested(33));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "V");
    // This many open brackets could exhaust the stack if nesting had no cap. The line still
    // defines Deep, without items, and the next line parses normally.
    auto definitions = ParseResourceText("Deep " + std::string(200000, '(') + "\nAfter 1\n");
    ASSERT_EQ(definitions.size(), 2u);
    EXPECT_TRUE(definitions[0].items.empty());
    EXPECT_EQ(definitions[1].name, "After");
}

TEST(ResourceParser, CommentsAndNonSymbolLinesDefineNothing)
{
    // A line defines something only when it starts with a plain symbol; a number, a string or a
    // quoted symbol names no resource.
    auto definitions = ParseResourceText("; c\n# c\n% c\n\n123 x\n\"s\" y\n'q z\nGood 1\n");
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions[0].name, "Good");
}

TEST(ResourceParser, BinaryAndLongLinesNeverStall)
{
    std::string junk;
    // 37 shares no factor with 256, so each run of 256 bytes holds every byte value once, in the
    // same order on every run.
    for (int i = 0; i < 5000; ++i)
        junk.push_back(static_cast<char>((i * 37) % 256));
    junk += "\nLong " + std::string(100000, 'x') + "\n";
    auto definitions = ParseResourceText(junk);
    ASSERT_FALSE(definitions.empty());
    EXPECT_EQ(definitions.back().name, "Long");
    EXPECT_EQ(definitions.back().items.at(0).text.size(), 100000u);
}

} // namespace
} // namespace qel
