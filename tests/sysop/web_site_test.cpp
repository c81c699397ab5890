// Where the exported files come from and when they were made.
#include "sysop/web_site.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace qel {
namespace {

TEST(WebSite, TheExportMomentWithItsTimeZone)
{
    struct Case {
        ExportTime time;
        const char* rfc3339;
        const char* updated;
    };
    // The second case is 365 days on, and as 1970 was no leap year it lands on 1 January 1971. The
    // offset is in minutes, so 90 becomes +01:30. The readable form leaves out the seconds, and
    // also the offset when it is zero.
    const Case cases[] = {
        {{0, 0}, "1970-01-01T00:00:00+00:00", "1-Jan-1970 00:00 UTC"},
        {{86'400 * 365 + 13 * 3'600 + 5 * 60 + 9, 90}, "1971-01-01T13:05:09+01:30", "1-Jan-1971 13:05 UTC+01:30"},
        {{1'798'761'599, -300}, "2026-12-31T23:59:59-05:00", "31-Dec-2026 23:59 UTC-05:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rfc3339(c.time), c.rfc3339);
        EXPECT_EQ(UpdatedText(c.time), c.updated);
    }
}

TEST(WebSite, TheClockGivesTheLocalTimeAndItsOffset)
{
    ManualClock clock(1'000'000);
    clock.SetUtcOffset(-9'000);
    SetClock(&clock);
    const ExportTime time = ExportTimeNow();
    SetClock(nullptr);
    EXPECT_EQ(time.local, 1'000'000 - 9'000);
    EXPECT_EQ(time.offsetMinutes, -150);
    // The two readings may straddle a second: a zone is whole minutes.
    for (const auto& [seconds, minutes] : {std::pair{3'599, 60}, {3'601, 60}, {-3'599, -60}, {-3'601, -60}}) {
        clock.SetUtcOffset(seconds);
        SetClock(&clock);
        EXPECT_EQ(ExportTimeNow().offsetMinutes, minutes) << seconds;
        SetClock(nullptr);
    }
}

// Text in the scores' data: quotes and backslashes escaped, control bytes
// (below 32, and 127) as \u escapes, the code page's letters (128 up) in
// UTF-8, the rest as it is.
TEST(WebSite, JsonText)
{
    struct Case {
        std::string cp437;
        std::string json;
    };
    const Case cases[] = {
        {"Say \"hi\" \\o/", "Say \\\"hi\\\" \\\\o/"},
        {"\x1F \x7E\x7F", "\\u001f ~\\u007f"},
        {"\x80", "\xC3\x87"},
        {std::string("a\0b", 3), "a\\u0000b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonText(c.cp437), c.json) << c.cp437;
}

// The board's name and address appear only when the sysop set them, and
// only an address of a known kind becomes a link.
TEST(WebSite, TheBoardParagraph)
{
    struct Case {
        WebSite site;
        const char* html;
    };
    const Case cases[] = {
        {{"G", "", ""}, ""},
        {{"G", "Dark <Star>", ""}, "<p class=\"board\">Play on <strong>Dark &lt;Star&gt;</strong></p>\n"},
        {{"G", "", "bbs.example.org port 23"}, "<p class=\"board\">Play: bbs.example.org port 23</p>\n"},
        {{"G", "Star", "telnet://bbs.example.org:2323"},
         "<p class=\"board\">Play on <strong>Star</strong> at <a href=\"telnet://bbs.example.org:2323\">"
         "telnet://bbs.example.org:2323</a></p>\n"},
        {{"G", "", "telnet://"}, "<p class=\"board\">Play: telnet://</p>\n"},  // a scheme and nothing else
        {{"G", "", "javascript:alert(1)"}, "<p class=\"board\">Play: javascript:alert(1)</p>\n"},
        {{"G", "", "https://x.org/\"onclick=\"a"}, "<p class=\"board\">Play: https://x.org/&quot;onclick=&quot;a</p>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardParagraph(c.site), c.html) << c.site.address;
}

} // namespace
} // namespace qel
