#pragma once
// What every exported page and data file says about where it comes from
// and when it was made, and the text forms they share: the board's name and
// address from "Web.Title" and "Web.Address", the export moment with its
// time zone, and JSON strings.
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/galaxy/galaxy_record.h"
#include "terminal/date_time.h"

namespace qel {

struct WebSite {
    std::string galaxy;   // the galaxy's name, code page 437
    std::string title;    // "Web.Title": the board's name; empty when not set
    std::string address;  // "Web.Address": how to reach it; empty when not set
};
WebSite WebSiteOf(const GalaxyRecord& galaxy);

// A moment as the game counts it (local time, Clock::LocalSeconds) with
// the local time's distance from UTC in minutes.
struct ExportTime {
    std::int64_t local = 0;
    int offsetMinutes = 0;
};
ExportTime ExportTimeNow();

// "2026-12-25T14:05:00+01:00" (RFC 3339), for feeds, data and <time>.
std::string Rfc3339(ExportTime time);
// "25-Dec-2026 14:05 UTC+01:00", for readers.
std::string UpdatedText(ExportTime time);

// The text between double quotes of a JSON string, code page 437 in UTF-8.
std::string JsonText(std::string_view cp437);

// The board's name and how to reach it as a paragraph of HTML; an address
// that is a telnet, SSH, rlogin or web address becomes a link. Empty when
// neither is set.
std::string BoardParagraph(const WebSite& site);

// Where the pages are served from when "Web.Address" is a web address
// ("https://bbs.example.org/qel/"), ending in "/"; empty otherwise, and
// the pages and the feed then link one another relatively.
std::string PageBase(const WebSite& site);

// The <link> by which a browser or a feed reader finds the news feed, for
// the head of both pages.
std::string FeedDiscoveryLink(const WebSite& site);

// "Updated" with the export moment, as a paragraph of HTML.
std::string UpdatedParagraph(ExportTime time);

} // namespace qel
