/*
 * Feeds small topic files, given as strings, to TopicBodies and CollectTopicNames and compares
 * what comes back. TopicBodies returns the text of the topics stored under one key, with line ends
 * removed and escapes resolved. CollectTopicNames adds the names behind a prefix to a list the
 * caller keeps, so several files can be gathered in turn. The two scan by different rules for
 * blanks and for the end mark, and the tests pin both.
 */
#include <gtest/gtest.h>

#include "screens/topic_file.h"

namespace qel {
namespace {

using Bodies = std::vector<String>;

TEST(TopicBodies, FindsKeysWholeAndWithoutRegardToCase)
{
    // The first key begins with the second, so a prefix match would return "Grow." for the shorter
    // one. Several blanks after the directive word are skipped.
    const char* file =
        "A comment line.\r\n"
        "#KEY   Hint-Small-Empire\r\n"
        "Grow.\r\n"
        "#end\r\n"
        "#key hint-small\r\n"
        "Wrong.\r\n"
        "#End\r\n";
    EXPECT_EQ(TopicBodies(file, "hint-small-empire"), Bodies{"Grow."});
    EXPECT_EQ(TopicBodies(file, "hint-small"), Bodies{"Wrong."});
    EXPECT_TRUE(TopicBodies(file, "hint").empty());
}

TEST(TopicBodies, KeyKeepsTrailingBlanks)
{
    const char* file = "#key news \nSpaced.\n#end\n";
    EXPECT_TRUE(TopicBodies(file, "news").empty());
    EXPECT_EQ(TopicBodies(file, "news "), Bodies{"Spaced."});
}

TEST(TopicBodies, BodyLinesRunOnWithEscapes)
{
    struct Case {
        const char* body;
        const char* written;
    };
    // A line end adds nothing by itself. In the fourth case the last two characters of the line
    // become a line feed, while the backslashes before them stay.
    const Case cases[] = {
        {"one\\n\ntwo\n", "one\ntwo"},
        {"one\ntwo\n", "onetwo"},
        {"tight\\\n more\n", "tight more"},
        {"a\\b \\\\n\n", "a\\b \\\n"},
        {"tab\there\n", "tab here"},
        {"bell\a and \x7f" "del\n", "bell and del"},
        {"\\nfirst\n", "\nfirst"},  // a line feed at the start of a line
        {"a\\b\n", "a\\b"},         // a backslash before the last character stays
        // Bytes 32 to 254 but 127 are kept: 31, 127 and 255 go.
        {"\x1f \x7e\x7f\x80\xfe\xff.\n", " \x7e\x80\xfe."},
    };
    for (const Case& c : cases) {
        const String file = String("#key k\n") + c.body + "#end\n";
        EXPECT_EQ(TopicBodies(file, "k"), Bodies{c.written}) << c.body;
    }
}

// A dropped byte before the "#" leaves a directive; a kept one (a blank,
// 126, 128, 254) makes the line a comment.
TEST(TopicBodies, ADirectiveIsFoundAfterTheBytesTheReaderDrops)
{
    struct Case {
        const char* before;
        bool found;
    };
    const Case cases[] = {{"\x1f", true}, {" ", false},    {"\x7e", false}, {"\x7f", true},
                          {"\x80", false}, {"\xfe", false}, {"\xff", true}};
    for (const Case& c : cases) {
        const String file = String(c.before) + "#key k\nbody\n#end\n";
        // The cast makes a failure print 255 for the last byte, where a signed char would give -1.
        EXPECT_EQ(TopicBodies(file, "k").size(), c.found ? 1u : 0u) << int(static_cast<unsigned char>(c.before[0]));
    }
}

TEST(TopicBodies, DirectivesInsideABodyAreText)
{
    const char* file = "#key k\n#key other\n#EOF\n#end\n#key other\nlater\n#end\n";
    EXPECT_EQ(TopicBodies(file, "k"), Bodies{"#key other#EOF"});
    // Looking for another key, the scan does not know it is inside a body.
    EXPECT_EQ(TopicBodies(file, "other"), (Bodies{"#EOF", "later"}));
}

TEST(TopicBodies, RepeatedKeysAreAllWrittenAndEofHidesTheRest)
{
    // Outside a body the end mark stops the scan, so the third topic is never reached.
    const char* file = "#key k\nfirst\n#end\n#key k\nsecond\n#end\n#eof\n#key k\nhidden\n#end\n";
    EXPECT_EQ(TopicBodies(file, "k"), (Bodies{"first", "second"}));
}

TEST(TopicBodies, ATopicWithoutEndRunsToTheEndOfTheFile)
{
    EXPECT_EQ(TopicBodies("#key k\nline one\nlast line", "k"), Bodies{"line onelast line"});
}

TEST(TopicBodies, LongLinesAreCut)
{
    // A directive line holds 79 characters, a body line 255.
    const String longKey(80, 'k');
    // "#key " takes 5 of the 79 characters, which leaves 74 for the key. The six cut off do not
    // turn up in the body.
    const String directive = "#key " + longKey + "\nbody\n#end\n";
    EXPECT_TRUE(TopicBodies(directive, longKey).empty());
    EXPECT_EQ(TopicBodies(directive, String(74, 'k')), Bodies{"body"});

    const String body = "#key k\n" + String(300, 'x') + "\n#end\n";
    // The 45 characters past the limit are lost, not carried over as another line.
    EXPECT_EQ(TopicBodies(body, "k"), Bodies{String(255, 'x')});
}

TEST(CollectTopicNames, NewestFirstWithoutDuplicates)
{
    std::vector<String> names;
    CollectTopicNames("#key bulletin-News\n#end\n#key BULLETIN-Rules\n#end\n"
                      "#key help-Other\n#end\n#key bulletin-news\n#end\n",
                      "bulletin", names);
    // News goes in first and Rules in front of it. The later "news" differs only in case, so it
    // neither moves the name nor changes its spelling.
    EXPECT_EQ(names, (std::vector<String>{"Rules", "News"}));
    // A second file adds its new names in front.
    CollectTopicNames("#key bulletin-Rules\n#end\n#key bulletin-Prizes\n", "bulletin", names);
    EXPECT_EQ(names, (std::vector<String>{"Prizes", "Rules", "News"}));
}

TEST(CollectTopicNames, OnlyExactKeyLinesBeforeEof)
{
    // Unlike TopicBodies, this scan wants exactly one blank after "#key", and it stops at "#EOF"
    // even inside a body. A key line inside a body counts.
    std::vector<String> names;
    CollectTopicNames("#key  bulletin-Spaced\n#end\n"
                      "#key bulletinX\n#end\n"
                      "#key k\n#key bulletin-InBody\n#EOF\n#end\n"
                      "#key bulletin-AfterEof\n",
                      "bulletin", names);
    EXPECT_EQ(names, std::vector<String>{"InBody"});
}

} // namespace
} // namespace qel
