#pragma once
// The galaxy on the web: the score table as "index.html" and "scores.json",
// the daily news as "news.html" and the Atom feed "news.xml", static files
// a board's web site can serve. Written by the "Export" run mode and, when
// "Web.Directory" names a directory, by maintenance and after a visit that changed the galaxy.
#include <string>

#include "storage/galaxy/galaxy_record.h"
#include "terminal/date_time.h"

namespace qel {

inline constexpr const char* kScoresPage = "index.html";
inline constexpr const char* kNewsPage = "news.html";
inline constexpr const char* kScoresData = "scores.json";
inline constexpr const char* kNewsFeed = "news.xml";

// The day of play `today` falls on, counted in maintenance intervals from
// the first day of play (1 on that day); 0 before play has started.
int DayOfPlay(const GalaxyRecord& galaxy, DateTime today);

// What an export did.
struct WebExport {
    bool written = false;
    bool madeDirectory = false;  // the directory was missing and is made
    std::string problem;         // why nothing was written, when it was not
    explicit operator bool() const { return written; }
};

// Writes the pages, the feed and the data into `directory` (made when
// missing), each to a new file renamed into place, so that a web server
// never serves half of one. Opens the galaxy for reading and writes
// nothing back. The export is one line of the system log: the visit log's
// when it worked, an error's with the reason when it did not.
WebExport ExportWebPages(const std::string& directory);

// The "Export" run mode: the pages into `directory`, or with an empty one
// into the directory "Web.Directory" names. The exit code: 0, or 1 with a
// message when there is no directory or the pages could not be written.
int RunWebExport(const std::string& directory);

// The pages into "Web.Directory" when it is set, after a visit that
// changed the galaxy and after maintenance. A failure is logged; a caller
// is told nothing, the sysop's own runs say it on the console too.
void ExportWebPagesIfSet();

} // namespace qel
