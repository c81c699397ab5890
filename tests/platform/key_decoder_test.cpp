/*
 * Feeds terminal bytes to a KeyDecoder and compares the key codes it queues, then checks the
 * translation of CP437 bytes to UTF-8. A plain key keeps its byte value, while a special key is
 * its PC scan code times 256, so F1 is 59 * 256 = 15104. The tests pass the time in themselves, so
 * none of them has to sleep.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/host_console.h"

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
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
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

TEST(HostConsole, BoxCharactersAsUnicode)
{
    EXPECT_EQ(Cp437ToUtf8("a\xC4\xB3\xDB\x1b[0m"), "a\u2500\u2502\u2588\x1b[0m");
    EXPECT_EQ(Cp437ToUtf8("\xAE\xAF\xF9"), "\u00AB\u00BB\u2219");
}

} // namespace
} // namespace qel
