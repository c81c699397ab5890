#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/host_console.h"
#include "platform/line_keys.h"

namespace qel {
namespace {

std::vector<int> Decode(std::string_view bytes, std::int64_t tickAfter = 1000)
{
    KeyDecoder decoder;
    for (char c : bytes)
        decoder.Feed(static_cast<unsigned char>(c), 0);
    // Without this later tick a lone escape fed at time 0 would stay pending and give no key.
    decoder.Tick(tickAfter);
    std::vector<int> keys;
    while (decoder.HasKey())
        keys.push_back(decoder.TakeKey());
    return keys;
}

TEST(KeyDecoder, TerminalSequencesBecomePcKeyCodes)
{
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"a\r\x03\x7f", {'a', 13, 3, 127}},
        {"\x1bOP", {59 * 256}},
        {"\x1b[21~", {68 * 256}},
        {"\x1b[18~\x1b[19~", {65 * 256, 66 * 256}},
        {"\x1b[A\x1b[D", {72 * 256, 75 * 256}},
        {"\x1b[H\x1b[4~\x1b[5~\x1b[6~", {71 * 256, 79 * 256, 73 * 256, 81 * 256}},
        {"\x1bs\x1bJ\x1b" "c", {31 * 256, 36 * 256, 46 * 256}},
        {"\x1b[1;3S", {107 * 256}},
        {"\x1b[[A", {59 * 256}},
        {"\x1b[99~x", {'x'}},
        {"\x1b", {27}},
        {"\x1b\x1b[B", {27, 80 * 256}},
        {"\x1b" "1", {27, '1'}},
        // A sequence nobody knows ends at its last letter, "A" to "Z" or "a"
        // to "z", and is dropped; the key after it stays.
        {"\x1b[Zx", {'x'}},
        {"\x1b[ax", {'x'}},
        {"\x1b[zx", {'x'}},
        // Alt and the letters at both ends of the alphabet, either case.
        {"\x1b" "a", {30 * 256}},
        {"\x1b" "A", {30 * 256}},
        {"\x1b" "z", {44 * 256}},
        {"\x1b" "Z", {44 * 256}},
        {"\x1b" "q", {16 * 256}},  // the first and last letters of the key rows
        // Nothing after "[" or "O": Escape and "[", or Alt-O.
        {"\x1b[", {27, '['}},
        {"\x1bO", {24 * 256}},
        {"\x1b[1", {}},  // a sequence under way waits for its end
        {"\x1b" "m", {50 * 256}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(KeyDecoder().TakeKey(), 0);  // no key: 0
    KeyDecoder decoder;
    decoder.Feed(27, 0);
    EXPECT_TRUE(decoder.InSequence());
    decoder.Feed('[', 0);
    decoder.Feed('A', 0);
    EXPECT_FALSE(decoder.InSequence());
    // Escape and a NUL are two keys: no Alt key is a NUL.
    EXPECT_EQ(Decode(std::string("\x1b\0", 2)), (std::vector<int>{27, 0}));
}

// Every key, as each kind of terminal sends it, gives the PC scan code of
// that key (times 256): the cursor and editing keys (Home 71, Up 72, PgUp
// 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83), F1-F10
// (59-68) and Alt-F1 to Alt-F4 (104-107).
TEST(KeyDecoder, EveryTerminalKeyHasItsScanCode)
{
    struct Case {
        const char* bytes;
        int scanCode;
    };
    const Case cases[] = {
        // Cursor keys, normal and application mode.
        {"\x1b[A", 72}, {"\x1b[B", 80}, {"\x1b[C", 77}, {"\x1b[D", 75},
        {"\x1bOA", 72}, {"\x1bOB", 80}, {"\x1bOC", 77}, {"\x1bOD", 75},
        // Home and End in their xterm, VT220 and rxvt forms.
        {"\x1b[H", 71}, {"\x1b[F", 79}, {"\x1bOH", 71}, {"\x1bOF", 79},
        {"\x1b[1~", 71}, {"\x1b[7~", 71}, {"\x1b[4~", 79}, {"\x1b[8~", 79},
        // PgUp, PgDn, Ins, Del.
        {"\x1b[5~", 73}, {"\x1b[6~", 81}, {"\x1b[2~", 82}, {"\x1b[3~", 83},
        // F1-F4 as xterm sends them, F1-F10 as VT220, F1-F5 as the Linux console.
        {"\x1bOP", 59}, {"\x1bOQ", 60}, {"\x1bOR", 61}, {"\x1bOS", 62},
        {"\x1b[11~", 59}, {"\x1b[12~", 60}, {"\x1b[13~", 61}, {"\x1b[14~", 62},
        {"\x1b[15~", 63}, {"\x1b[17~", 64}, {"\x1b[18~", 65}, {"\x1b[19~", 66},
        {"\x1b[20~", 67}, {"\x1b[21~", 68},
        {"\x1b[[A", 59}, {"\x1b[[B", 60}, {"\x1b[[C", 61}, {"\x1b[[D", 62}, {"\x1b[[E", 63},
        // Alt-F1 to Alt-F4 (Alt-F4 is the sysop's shell).
        {"\x1b[1;3P", 104}, {"\x1b[1;3Q", 105}, {"\x1b[1;3R", 106}, {"\x1b[1;3S", 107},
        {"\x1b[14;3~", 107},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes), std::vector<int>{c.scanCode * 256}) << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, LoneEscapeWaitsForTheRestOfASequence)
{
    KeyDecoder decoder;
    decoder.Feed(27, 100);
    decoder.Tick(100 + KeyDecoder::kEscapeWaitMs - 1);
    EXPECT_FALSE(decoder.HasKey());
    // The rest of the sequence comes within the wait, so escape, [ and B make one Down key, not
    // three keys.
    decoder.Feed('[', 120);
    decoder.Feed('B', 130);
    EXPECT_EQ(decoder.TakeKey(), 80 * 256);
    decoder.Feed(27, 200);
    decoder.Tick(200 + KeyDecoder::kEscapeWaitMs);
    EXPECT_EQ(decoder.TakeKey(), 27);
}

// A caller has no Alt keys: Escape and a letter are the two keys, and
// Enter sent as CR LF or CR NUL is one CR.
TEST(LineKeys, ACallersEscapeAndLetterAreTwoKeysAndEnterIsOne)
{
    LineKeys line;
    for (char c : std::string("\x1b" "a\r\nb\r", 6))
        line.Feed(static_cast<unsigned char>(c), 0);
    line.Feed(0, 0);
    line.Feed('\n', 0);
    line.Tick(1000);
    std::vector<int> keys;
    while (line.HasKey())
        keys.push_back(line.TakeKey());
    EXPECT_EQ(keys, (std::vector<int>{27, 'a', '\r', 'b', '\r', '\n'}));
}

TEST(HostConsole, BoxCharactersAsUnicode)
{
    EXPECT_EQ(Cp437ToUtf8("a\xC4\xB3\xDB\x1b[0m"), "a\u2500\u2502\u2588\x1b[0m");
    EXPECT_EQ(Cp437ToUtf8("\xAE\xAF\xF9"), "\u00AB\u00BB\u2219");
}

} // namespace
} // namespace qel
