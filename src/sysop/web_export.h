#pragma once
// The galaxy on the web: the score table as "index.html" and the daily news
// as "news.html", static pages a board's web site can serve. Written by the
// "Export" run mode and, when "Web.Directory" names a directory, by daily
// maintenance.
#include <string>

#include "storage/galaxy/galaxy_record.h"
#include "terminal/date_time.h"

namespace qel {

inline constexpr const char* kScoresPage = "index.html";
inline constexpr const char* kNewsPage = "news.html";

// The day of play `today` falls on, counted in maintenance intervals from
// the first day of play (1 on that day); 0 before play has started.
int DayOfPlay(const GalaxyRecord& galaxy, DateTime today);

// The pages of the open galaxy, as whole HTML documents.
std::string ScoresPage(const GalaxyRecord& galaxy, DateTime today);
std::string NewsPage(const GalaxyRecord& galaxy);

// Writes both pages into `directory` (made when missing), each to a new
// file renamed into place, so that a web server never serves half a page.
// Opens the galaxy for reading and writes nothing back. False when the game
// cannot be read or a page cannot be written (the reason is in the log).
[[nodiscard]] bool ExportWebPages(const std::string& directory);

// The "Export" run mode: the pages into `directory`, or with an empty one
// into the directory "Web.Directory" names. The exit code: 0, or 1 with a
// message when there is no directory or the pages could not be written.
int RunWebExport(const std::string& directory);

// Daily maintenance's step: the pages into "Web.Directory" when it is set.
// A failure is logged; maintenance goes on.
void ExportWebPagesIfSet(GalaxyRecord& galaxy);

} // namespace qel
