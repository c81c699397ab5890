/*
 * Checks the conversion between code page 437 bytes and UTF-8 by a round trip, by comparison with
 * the C library's iconv, and by hand-written strings with their expected bytes. The round trip
 * alone would pass a table that is wrong the same way in both directions; the iconv comparison
 * pins down the characters themselves. The last test feeds the decoder byte by byte and looks at
 * its state between bytes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace qel {
namespace {

TEST(Utf8ToCp437, EveryHighByteComesBack)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

// The C library's own table of code page 437 is the yardstick for every
// byte of 128-255.
TEST(Cp437ToUtf8, HighBytesAreTheCodePageCharacters)
{
    iconv_t cd = iconv_open("UTF-8", "IBM437");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "no IBM437 conversion in this C library";
    for (int b = 128; b < 256; ++b) {
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* from = in;
        char* to = out;
        std::size_t left = 1;
        std::size_t room = sizeof out;
        ASSERT_NE(iconv(cd, &from, &left, &to, &room), static_cast<std::size_t>(-1)) << b;
        // iconv has moved `to` past the last byte it wrote, so the range from out to `to` is the
        // whole character.
        EXPECT_EQ(Cp437ToUtf8(std::string(1, in[0])), std::string(out, to)) << b;
    }
    iconv_close(cd);
}

TEST(Utf8ToCp437, CharactersAndFaults)
{
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // A complete sequence without a match gives one "?", even when overlong: E0 81 81 would decode
    // to 41. C0 opens nothing, so C0 AF gives two, one for each byte. Literals are split before
    // "a" because \x would take it as another hex digit.
    const Case cases[] = {
        {"ASCII and escapes", "a\x1b[1mb", "a\x1b[1mb"},
        {"accented letters", "\xC3\xA9t\xC3\xA9", "\x82t\x82"},
        {"box drawing", "\xE2\x94\x80\xE2\x95\x90", "\xC4\xCD"},
        {"no such character", "\xE2\x82\xAC", "?"},
        {"four-byte character", "\xF0\x9F\x98\x80x", "?x"},
        {"stray continuation", "\x80" "a", "?a"},
        {"sequence cut by ASCII", "\xC3" "a", "?a"},
        {"overlong ASCII is no letter", "\xE0\x81\x81", "?"},
        {"overlong two bytes", "\xC0\xAF", "??"},
        {"unfinished at the end", "ab\xE2\x94", "ab?"},
        {"invalid lead bytes", "\xF8\xFF", "??"},
        // The ends of the lead-byte ranges: C2-DF opens two bytes, E0-EF
        // three, F0-F4 four; C1 and F5 open nothing.
        {"C1 opens nothing", "\xC1\xBF", "??"},
        {"DF opens two bytes", "\xDF\xBFx", "?x"},
        {"EF opens three bytes", "\xEF\xBC\x81x", "?x"},
        {"F4 opens four bytes", "\xF4\x8F\xBF\xBFx", "?x"},
        {"F5 opens nothing", "\xF5\x80\x80\x80", "????"},
        {"four bytes and no more", "\xF0\x9F\x98\x80\x80", "??"},
        {"U+0080 has no character", "\xC2\x80", "?"},
        {"U+3500 is no box character", "\xE3\x94\x80", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp437(c.in), c.out) << c.what;
}

TEST(Utf8ToCp437, DecoderWaitsForTheRestOfACharacter)
{
    Utf8ToCp437Decoder decoder;
    std::string out;
    // E2 announces three bytes, so output waits for 88, which completes U+2588, the full block at
    // DB.
    decoder.Feed(0xE2, out);
    decoder.Feed(0x96, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(decoder.InSequence());
    decoder.Feed(0x88, out);
    EXPECT_EQ(out, "\xDB");
    EXPECT_FALSE(decoder.InSequence());
}

} // namespace
} // namespace qel
