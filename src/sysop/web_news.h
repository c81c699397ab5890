#pragma once
// The daily news for the web: the last ten days as paragraphs on the page
// "news.html", newest first, each under its date (a static page says no
// "today"), and as the Atom feed "news.xml", one entry a day whose id
// stays the same while the day's news ages.
#include <optional>
#include <string>
#include <vector>

#include "messages/news_days.h"
#include "sysop/web_site.h"

namespace qel {

struct DayOfNews {
    int day = 0;        // 0 today, 1 yesterday, ...
    std::optional<DateTime> date;  // the midnight the day began, when known
    NewsDay news;
};

// The days whose news files can be read, today first. A day is dated by
// its first entry; one without dated entries by counting maintenance
// intervals of `intervalDays` back from `latestDay` (the last daily
// maintenance), when that is given.
std::vector<DayOfNews> ReadNewsDays(DateTime latestDay = 0, int intervalDays = 1);

std::string NewsPage(const WebSite& site, const std::vector<DayOfNews>& days, ExportTime time);

// `gameStart` (the first day of play) keeps the ids of one game apart from
// those of the games before it.
std::string NewsFeed(const WebSite& site, const std::vector<DayOfNews>& days, DateTime gameStart, ExportTime time);

} // namespace qel
