#include "terminal/text_file.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "colored_text.h"
#include "platform/error_sink.h"
#include "platform/files.h"
#include "temp_dir.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::CallerOptions;
using test::ScriptedCaller;
using test::TempCurrentDir;

TEST(TextFileWriter, CrLfColoursAndAppend)
{
    TempCurrentDir dir;
    {
        // The inner blocks destroy each writer before the file is read back, so that buffered text
        // has reached the disk.
        TextFileWriter out;
        ASSERT_TRUE(out.Open("a.txt", false));
        out << ColorPair(14) << "one\n" << std::string(1000, 'x');
    }
    EXPECT_EQ(dir.Read("a.txt"), "\x1b[1;33mone\r\n" + std::string(1000, 'x'));
    {
        TextFileWriter out;
        ASSERT_TRUE(out.Open("a.txt", true));
        out.SetNoColor(true);
        out << ColorPair(3) << "two\n";
    }
    EXPECT_EQ(dir.Read("a.txt"), "\x1b[1;33mone\r\n" + std::string(1000, 'x') + "two\r\n");
    {
        TextFileWriter out;
        // Opening without append empties the file even when nothing is written.
        ASSERT_TRUE(out.Open("a.txt", false));
    }
    EXPECT_EQ(dir.Read("a.txt"), "");
}

// Writing more than a buffer and closing fails nothing.
TEST(TextFileWriter, WritesAndCloseFailNothing)
{
    TempCurrentDir dir;
    TextFileWriter out;
    EXPECT_FALSE(out.IsOpen());
    ASSERT_TRUE(out.Open("a.txt", false));
    EXPECT_TRUE(out.IsOpen());
    out << std::string(600, 'x');
    out.Close();
    EXPECT_FALSE(out.IsOpen());
    EXPECT_EQ(dir.Read("a.txt"), std::string(600, 'x'));
    EXPECT_FALSE(out.Failed());
}

TEST(TextFileWriter, UnopenableFileIsReportedWithItsName)
{
    TempCurrentDir dir;
    std::string reported;
    SetErrorSink([&](std::string_view m) { reported = m; });
    TextFileWriter out;
    EXPECT_FALSE(out.Open("no/such/dir/x.txt", false));
    SetErrorSink(nullptr);
    EXPECT_EQ(reported, "File 'no/such/dir/x.txt' not openable for output.\n");
}

TEST(TextFileReader, LinesNumbersAndEnd)
{
    TempCurrentDir dir;
    dir.Write("list.txt", "first\r\n  42xyz\nsec\tond\x01\nlast");
    TextFileReader in;
    ASSERT_TRUE(in.Open("LIST.TXT"));
    EXPECT_EQ(in.ReadLine(), "first");
    EXPECT_EQ(in.ReadNumber(2147483647), 42);
    EXPECT_TRUE(in.Good());
    EXPECT_EQ(in.ReadLine(), "sec ond");
    EXPECT_EQ(in.ReadLine(), "last");
    EXPECT_FALSE(in.Good());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.GetKey(), 0);

    // A fresh reader has no default number, no maximum and no line length.
    dir.Write("plain.txt", "none\n" + std::string(200, 'y') + "\n");
    TextFileReader plain;
    ASSERT_TRUE(plain.Open("plain.txt"));
    EXPECT_EQ(plain.ReadNumber(2147483647), -1);
    EXPECT_EQ(plain.ReadLine().size(), 127u);

    // A line of a file keeps the bytes 32 to 254 but 127.
    dir.Write("bytes.txt", "a\x1f b\x7f~\xfe\xff\x80\n");
    TextFileReader bytes;
    ASSERT_TRUE(bytes.Open("bytes.txt"));
    EXPECT_EQ(bytes.ReadLine(), "a b~\xfe\x80");

    std::string reported;
    SetErrorSink([&](std::string_view m) { reported += m; });
    TextFileReader missing;
    EXPECT_FALSE(missing.Open("gone.txt"));
    EXPECT_FALSE(missing.Good());
    EXPECT_EQ(reported, "") << "a missing file is simply failed";
    SetErrorSink(nullptr);
}

// A file one byte longer than the buffer is read to its last byte; the
// same reader opened again reads the other file from its start.
TEST(TextFileReader, LastByteAfterAFullBufferAndAReaderOpenedAgain)
{
    TempCurrentDir dir;
    dir.Write("long.txt", std::string(512, 'a') + "b");
    dir.Write("short.txt", "c");
    TextFileReader in;
    ASSERT_TRUE(in.Open("long.txt"));
    std::string read;
    for (int key = in.GetKey(); key != 0; key = in.GetKey())
        read += static_cast<char>(key);
    EXPECT_EQ(read, std::string(512, 'a') + "b");
    ASSERT_TRUE(in.Open("short.txt"));
    EXPECT_EQ(in.ReadLine(), "c");
}

// A file is read up to the limit of 4 MiB: one of exactly that size whole
// and without a word, one a byte or more longer is cut there and told of
// once.
TEST(TextFileReader, ReadUpToTheLimit)
{
    TempCurrentDir dir;
    for (std::size_t size : {kTextFileLimit, kTextFileLimit + 1, kTextFileLimit + 10}) {
        dir.Write("big.txt", std::string(size, 'x'));
        std::string reported;
        SetErrorSink([&](std::string_view m) { reported += m; });
        TextFileReader in;
        ASSERT_TRUE(in.Open("big.txt"));
        std::size_t count = 0;
        while (in.GetKey() != 0)
            ++count;
        EXPECT_EQ(in.GetKey(), 0) << "a reader that ended stays ended, and is told of once";
        SetErrorSink(nullptr);
        EXPECT_EQ(count, kTextFileLimit) << size;
        EXPECT_EQ(reported.empty(), size == kTextFileLimit) << reported;
        EXPECT_EQ(reported.find("big.txt"), size == kTextFileLimit ? std::string::npos : 0u) << reported;
        std::size_t told = 0;
        for (std::size_t at = reported.find("big.txt"); at != std::string::npos; at = reported.find("big.txt", at + 1))
            ++told;
        EXPECT_EQ(told, size == kTextFileLimit ? 0u : 1u) << reported;
    }
}

// Only a regular file is read: a FIFO at the name is refused and told of.
TEST(TextFileReader, FifoIsRefused)
{
    TempCurrentDir dir;
    ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
    std::string reported;
    SetErrorSink([&](std::string_view m) { reported += m; });
    TextFileReader in;
    EXPECT_FALSE(in.Open("pipe.txt"));
    SetErrorSink(nullptr);
    EXPECT_FALSE(in.Good());
    EXPECT_NE(reported.find("pipe.txt"), std::string::npos) << reported;
    EXPECT_NE(reported.find("is not a regular file"), std::string::npos) << reported;
}

TEST(ColorCodes, SetColourAndIncompleteCodesStayText)
{
    ScriptedCaller caller;
    // The first digit is the background and the second the foreground, in upper-case hex: 1E is 14
    // on 1, sent as 1;33;44. The last code lacks its second digit and is sent as text.
    WriteColorCoded(Caller(), "^\\1EWelcome ^\\0Cx ^\\1");
    EXPECT_EQ(caller.Sent(), "\x1b[1;33;44mWelcome \x1b[31;40mx ^\\1");
    caller.TakeSent();
    WriteColorCoded(Caller(), "^\\1e lower-case digits are text");
    EXPECT_EQ(caller.Sent(), "^\\1e lower-case digits are text");
}

// Digits 9, A and F; only the background's low three bits count. A caret or
// a backslash alone starts no code; a whole code at the very end still
// counts.
TEST(ColorCodes, HexDigitsAndTheCodesEdges)
{
    {
        ScriptedCaller caller;
        WriteColorCoded(Caller(), "^\\9Ax^\\AFy^\\F0z^\\G1w");
        EXPECT_EQ(test::ColoredText(caller.Sent()), "{10/1}x{15/2}y{0/7}z^\\G1w");
    }
    ScriptedCaller caller;
    WriteColorCoded(Caller(), "a\\1Eb^x1Ec^\\1E");
    EXPECT_EQ(test::ColoredText(caller.Sent()), "{7}a\\1Eb^x1Ec");
    EXPECT_EQ(Caller().WantedColor(), ColorPair(14, 1));
}

TEST(ShowTextFile, SpaceAbortsOtherKeysAreSwallowed)
{
    TempCurrentDir dir;
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += "line " + std::to_string(i) + "\n";
    dir.Write("long.txt", text);
    {
        ScriptedCaller caller;
        caller.Type("x");
        EXPECT_TRUE(ShowTextFile("long.txt"));
        EXPECT_EQ(caller.KeysLeft(), 0u);
        EXPECT_EQ(caller.Screen(), text);
    }
    {
        ScriptedCaller caller;
        SetIdleRoutine(nullptr);
        caller.Type(" ");
        EXPECT_TRUE(ShowTextFile("long.txt"));
        EXPECT_EQ(caller.Screen(), "\nAborted\n");
        // "Aborted" in 4, then 7.
        Caller() << "x";
        EXPECT_NE(test::ColoredText(caller.Sent()).find("\n{4}Aborted\n{7}x"), std::string::npos)
            << test::ColoredText(caller.Sent());
    }
    ScriptedCaller caller;
    EXPECT_FALSE(ShowTextFile("none.txt"));
}

struct ScreenCase {
    CallerOptions options;
    const char* expected;
};

TEST(ShowScreen, VariantByTerminalAndFlavourFirst)
{
    TempCurrentDir dir;
    dir.Write("Screens/Title.ANS", "ans\n");
    dir.Write("Screens/Title.MSG", "msg\n");
    dir.Write("Screens/Title.TXT", "txt\n");
    // The .ANS file needs both ANSI and IBM characters; without either one the .MSG file is
    // chosen, ahead of .TXT.
    const ScreenCase cases[] = {
        {CallerOptions{.ansi = true, .ibm = true}, "ans\n"},
        {CallerOptions{.ansi = true, .ibm = false}, "msg\n"},
        {CallerOptions{.ansi = false, .ibm = true}, "msg\n"},
    };
    for (const ScreenCase& c : cases) {
        ScriptedCaller caller(c.options);
        EXPECT_TRUE(ShowScreen("Title"));
        EXPECT_EQ(caller.SentText(), c.expected);
    }
    dir.Write("flavors/0/Title.MSG", "flavour\n");
    SetFlavourDirectory("flavors/0/");
    {
        ScriptedCaller caller;
        // The flavour directory wins over Screens, and the lower-case name still finds Title.MSG.
        EXPECT_TRUE(ShowScreen("title"));
        EXPECT_EQ(caller.SentText(), "flavour\n");
        EXPECT_FALSE(ShowScreen("Missing"));
    }
    SetFlavourDirectory("");
}

// A line's colour codes work across the whole line, a zero byte does not
// end the file, and the file ends in colour 7 (on the background it has).
TEST(ShowTextFile, ColourCodesZeroBytesAndColourSevenAfter)
{
    TempCurrentDir dir;
    dir.Write("c.msg", std::string("^\\1EWelcome\n\0\nend", 17));
    ScriptedCaller caller;
    EXPECT_TRUE(ShowTextFile("c.msg"));
    Caller() << "y";
    EXPECT_EQ(test::ColoredText(caller.Sent()), "{14/1}Welcome\n\nend{7/1}y");
}

// Without a flavour directory the current one is looked in first; a
// directory given without its slash still names it.
TEST(ShowScreen, CurrentDirectoryWithoutAFlavourAndADirectoryWithoutItsSlash)
{
    TempCurrentDir dir;
    dir.Write("Here.TXT", "here\n");
    dir.Write("Art/There.TXT", "there\n");
    ScriptedCaller caller;
    EXPECT_TRUE(ShowScreen("Here"));
    EXPECT_TRUE(ShowScreen("There", "Art"));
    EXPECT_EQ(caller.SentText(), "here\nthere\n");
}

TEST(ShowScreen, NeverPagedAndNotWrapped)
{
    TempCurrentDir dir;
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::string(100, 'a') + "\n";
    dir.Write("Screens/Big.TXT", text);
    ScriptedCaller caller(CallerOptions{.pageLength = 21});
    EXPECT_TRUE(ShowScreen("Big"));
    EXPECT_EQ(caller.SentText(), text);
    // Forty lines exceed the page length of 21, yet no pause is sent. The page length and both
    // stream modes must be back to normal afterwards, or later output would go unpaged.
    EXPECT_EQ(Terminal().pageLength, 21);
    EXPECT_FALSE(Caller().Raw());
    EXPECT_FALSE(Caller().AnsiPassthrough());
}

TEST(ReportFileError, EveryPlaceholderNamesTheFile)
{
    std::string reported;
    SetErrorSink([&](std::string_view m) { reported = m; });
    ReportFileError("%s and %s", "f.txt");
    SetErrorSink(nullptr);
    EXPECT_EQ(reported, "f.txt and f.txt");
}

} // namespace
} // namespace qel
