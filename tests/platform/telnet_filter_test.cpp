/*
 * Feeds raw Telnet bytes to a TelnetFilter and checks the two strings it fills, the caller's keys
 * and the replies to send back. The filter remembers unfinished sequences and which options are
 * on, so a test uses a new one wherever earlier bytes must not count. Escaping of output needs no
 * such state and is checked on its own.
 */
#include "platform/telnet_filter.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Builds the string from numbers, so it can hold NUL, which would end a plain literal, and values
// above 127.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Telnet command bytes. Among the option numbers used below, 0 is binary, 1 echo, 3 suppress
// go-ahead, 24 terminal type and 31 window size.
constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;

struct Fed {
    std::string keys;
    std::string replies;
};

Fed FeedAll(TelnetFilter& filter, const std::string& bytes)
{
    Fed fed;
    // Feed adds to both strings instead of replacing them, which the byte-by-byte test relies on.
    filter.Feed(bytes, fed.keys, fed.replies);
    return fed;
}

TEST(TelnetFilter, GreetingOffersEchoAndSuppressGoAhead)
{
    EXPECT_EQ(TelnetFilter::Greeting(), Bytes({IAC, WILL, 1, IAC, WILL, 3}));
}

// What the caller typed, with the protocol's own bytes taken out.
TEST(TelnetFilter, KeysWithoutCommands)
{
    struct Case {
        const char* what;
        std::string in;
        std::string keys;
    };
    // A CR gives its key at once and the filter then drops a directly following LF or NUL, even
    // with a command in between: CR, IAC 241, LF, q gives CR and q.
    const Case cases[] = {
        {"plain", "abc", "abc"},
        {"IAC IAC is one 0xFF", Bytes({'a', IAC, IAC, 'b'}), Bytes({'a', 255, 'b'})},
        {"CR NUL is Enter", Bytes({'y', '\r', 0, 'n'}), "y\rn"},
        {"CR LF is Enter", "y\r\nn", "y\rn"},
        {"two Enters", "\r\n\r\n", "\r\r"},
        {"LF alone is Enter", "a\nb", "a\rb"},
        {"NUL not after CR stays", Bytes({'a', 0}), Bytes({'a', 0})},
        {"subnegotiation dropped", Bytes({'a', IAC, SB, 24, 0, 'x', 't', 'e', 'r', 'm', IAC, SE, 'b'}), "ab"},
        {"IAC IAC inside a subnegotiation", Bytes({IAC, SB, 31, IAC, IAC, 10, IAC, SE, 'z'}), "z"},
        {"NOP, GA, AYT, stray SE dropped", Bytes({IAC, 241, 'a', IAC, 249, IAC, 246, IAC, SE, 'b'}), "ab"},
        {"command between CR and LF", Bytes({'\r', IAC, 241, '\n', 'q'}), "\rq"},
        {"options take no keys", Bytes({IAC, DO, 1, IAC, WILL, 31, 'k'}), "k"},
    };
    for (const Case& c : cases) {
        TelnetFilter filter;
        EXPECT_EQ(FeedAll(filter, c.in).keys, c.keys) << c.what;
    }
}

// A sequence split over several reads comes out the same as one read.
TEST(TelnetFilter, SequencesSplitBetweenReads)
{
    std::string all = Bytes({'a', '\r', 0, IAC, SB, 24, 1, IAC, SE, IAC, IAC, IAC, DO, 99, 'b', '\r', '\n'});
    TelnetFilter whole;
    Fed once = FeedAll(whole, all);
    TelnetFilter split;
    Fed pieces;
    // One byte per call puts a break at each possible place, including inside the subnegotiation
    // and between CR and NUL.
    for (char c : all)
        split.Feed(std::string(1, c), pieces.keys, pieces.replies);
    EXPECT_EQ(pieces.keys, once.keys);
    EXPECT_EQ(pieces.replies, once.replies);
    // Comparing with a fixed result as well catches a mistake that both ways of feeding would
    // share.
    EXPECT_EQ(once.keys, Bytes({'a', '\r', 255, 'b', '\r'}));
}

TEST(TelnetFilter, AnswersOnlyWhatChangesAndRefusesTheRest)
{
    struct Case {
        const char* what;
        std::string in;
        std::string replies;
    };
    // A reply goes out when a request changes an option or has to be refused. Echo and suppress
    // go-ahead count as on from the start, so DO 1 gets no answer, while DONT 1 sent twice gets a
    // single WONT 1. Answering confirmations too could keep two sides replying to each other
    // forever.
    const Case cases[] = {
        {"DO ECHO confirms the offer", Bytes({IAC, DO, 1, IAC, DO, 3}), ""},
        {"DONT ECHO switches it off once", Bytes({IAC, DONT, 1, IAC, DONT, 1}), Bytes({IAC, WONT, 1})},
        {"DO of an unknown option is refused", Bytes({IAC, DO, 24}), Bytes({IAC, WONT, 24})},
        {"DO BINARY accepted", Bytes({IAC, DO, 0, IAC, DO, 0}), Bytes({IAC, WILL, 0})},
        {"WILL SGA accepted once", Bytes({IAC, WILL, 3, IAC, WILL, 3}), Bytes({IAC, DO, 3})},
        {"WILL of another option refused", Bytes({IAC, WILL, 31}), Bytes({IAC, DONT, 31})},
        {"WONT of something never on", Bytes({IAC, WONT, 31, IAC, DONT, 24}), ""},
        {"WONT after WILL", Bytes({IAC, WILL, 3, IAC, WONT, 3}), Bytes({IAC, DO, 3, IAC, DONT, 3})},
        {"ECHO back on after DONT", Bytes({IAC, DONT, 1, IAC, DO, 1}), Bytes({IAC, WONT, 1, IAC, WILL, 1})},
    };
    for (const Case& c : cases) {
        TelnetFilter filter;
        EXPECT_EQ(FeedAll(filter, c.in).replies, c.replies) << c.what;
    }
    TelnetFilter filter;
    // Switching echo off must leave the other offered option on.
    FeedAll(filter, Bytes({IAC, DONT, 1}));
    EXPECT_FALSE(filter.WeDo(1));
    EXPECT_TRUE(filter.WeDo(3));
}

TEST(TelnetFilter, OutputDoublesEveryIac)
{
    // Two 0xFF bytes become four, while 0xDB is ordinary data and stays single.
    EXPECT_EQ(TelnetFilter::Escape(Bytes({'a', 255, 255, 'b', 0xDB})), Bytes({'a', 255, 255, 255, 255, 'b', 0xDB}));
    EXPECT_EQ(TelnetFilter::Escape(""), "");
}

} // namespace
} // namespace qel
