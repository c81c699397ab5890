// The daily news as a feed: one entry a day, known by the same id while
// the day's file moves down the days.
#include "sysop/web_news.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>

#include "platform/files.h"
#include "sysop/temp_game.h"

namespace qel {
namespace {

std::vector<std::string> Ids(const std::string& feed)
{
    std::vector<std::string> ids;
    const std::regex id("<id>([^<]*)</id>");
    for (auto it = std::sregex_iterator(feed.begin(), feed.end(), id); it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1]);
    return ids;
}

class WebNewsTest : public ::testing::Test {
protected:
    WebNewsTest() { EXPECT_TRUE(MakeDirectories("NEWS")); }

    std::string Feed() { return NewsFeed(site, ReadNewsDays(), 86'400, ExportTime{3 * 86'400, 0}); }

    test::TempGame game;
    WebSite site{"Galaxy <One>", "", ""};
};

TEST_F(WebNewsTest, OneEntryADayWhoseIdStaysWhenTheDayMovesOn)
{
    game.Write("NEWS/NEWS0.MSG", "#date 86400\r\nFirst day & all.\r\n#date 90000\r\nLater, Zo\x89.\r\n");
    const std::string first = Feed();
    const std::vector<std::string> before = Ids(first);
    ASSERT_EQ(before.size(), 2u) << first;
    EXPECT_NE(before[0], before[1]);
    for (const std::string& id : before)
        EXPECT_TRUE(std::regex_match(id, std::regex("urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-8[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                                      "[0-9a-f]{12}")))
            << id;
    EXPECT_NE(first.find("<updated>1970-01-02T01:00:00+00:00</updated>"), std::string::npos) << first;
    EXPECT_NE(first.find("&lt;p class=&quot;head&quot;&gt;&lt;strong&gt;First day &amp;amp; all."), std::string::npos)
        << first;
    // The code page's e-diaeresis (0x89) is UTF-8 once, not twice.
    EXPECT_NE(first.find("Zo\xC3\xAB"), std::string::npos) << first;

    // Daily maintenance moves the day down and starts a new one.
    std::filesystem::rename("NEWS/NEWS0.MSG", "NEWS/NEWS1.MSG");
    game.Write("NEWS/NEWS0.MSG", "#date 172800\r\nSecond day.\r\n");
    const std::vector<std::string> after = Ids(Feed());
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]) << "the feed's own id";
    EXPECT_EQ(after[2], before[1]) << "yesterday's entry, last";
    EXPECT_NE(after[1], before[1]);

    // A new game (another first day of play) has ids of its own.
    const std::vector<std::string> other = Ids(NewsFeed(site, ReadNewsDays(), 2 * 86'400, ExportTime{}));
    EXPECT_NE(other[0], after[0]);
    EXPECT_NE(other[2], after[2]);
}

// A day's file without stamps is dated by the maintenance days counted back
// from the last one; with no last maintenance it has no date, and it is
// never an entry of the feed.
TEST_F(WebNewsTest, AnUndatedDayIsCountedBackFromTheLastMaintenance)
{
    game.Write("NEWS/NEWS0.MSG", "#date 172800\r\nToday.\r\n");
    game.Write("NEWS/NEWS2.MSG", "Two days ago.\r\n");
    const DateTime latest = 10 * 86'400 + 3'600;  // 11 Jan 1970, 1:00
    struct Case {
        DateTime latestDay;
        int intervalDays;
        std::optional<DateTime> date;
    };
    const Case cases[] = {
        {latest, 3, 10 * 86'400 - 2 * 3 * 86'400},  // midnight less two intervals of 3 days
        {latest, 1, 8 * 86'400},
        {latest, 0, 8 * 86'400},                    // an interval below 1 counts as 1
        {0, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::vector<DayOfNews> days = ReadNewsDays(c.latestDay, c.intervalDays);
        ASSERT_EQ(days.size(), 2u);
        EXPECT_EQ(days[1].day, 2);
        EXPECT_EQ(days[1].date, c.date) << c.intervalDays;
        EXPECT_EQ(days[0].date, std::optional<DateTime>(2 * 86'400)) << "a stamped day keeps its own date";
    }
    const std::string page = NewsPage(site, ReadNewsDays(), ExportTime{});
    EXPECT_NE(page.find("<section id=\"day2\">\n<h2>Undated news</h2>"), std::string::npos) << page;
    EXPECT_NE(page.find("<section id=\"news-1970-01-03\">"), std::string::npos) << page;
    EXPECT_NE(NewsPage(site, ReadNewsDays(latest, 3), ExportTime{}).find("<section id=\"day2\">\n<h2>5-Jan-1970</h2>"),
              std::string::npos);
    EXPECT_EQ(Ids(Feed()).size(), 2u) << "the feed and today's entry";
}

// Grey and black are the page's own text; every other colour is a class.
TEST_F(WebNewsTest, TheNewsKeepsItsColoursButGreyAndBlack)
{
    game.Write("NEWS/NEWS0.MSG", "#date 86400\r\n^\\01Blue ^\\00Black ^\\07Grey ^\\0FWhite\r\n");
    const std::string page = NewsPage(site, ReadNewsDays(), ExportTime{});
    EXPECT_NE(page.find("<span class=\"c1\">Blue </span>Black Grey <span class=\"c15\">White</span>"),
              std::string::npos)
        << page;
}

TEST_F(WebNewsTest, NoNewsIsAFeedWithoutEntries)
{
    const std::string feed = Feed();
    EXPECT_EQ(Ids(feed).size(), 1u);
    EXPECT_NE(feed.find("<updated>1970-01-04T00:00:00+00:00</updated>"), std::string::npos) << "the export time";
    EXPECT_NE(feed.find("<title>Galaxy &lt;One&gt;: daily news</title>"), std::string::npos);
}

} // namespace
} // namespace qel
