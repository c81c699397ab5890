#pragma once
// Reading the daily news files back: to the caller, who can stop the
// display with a space, or into the export files a BBS shows.
#include <string>
#include <string_view>

#include "terminal/date_time.h"

namespace qel {

class InputStream;
class OutputStream;

inline constexpr int kNewsDays = 10;

// Longer than any stored news line, colour codes included, so that no line
// is cut short on its way to a reader of the news files.
inline constexpr int kNewsLineLimit = 4096;

// Whether a line of a news file is the "#date" line that stamps the record
// after it.
bool IsNewsStamp(std::string_view line);

// "NEWS/NEWS<day>.MSG", day 0 being today and 1-9 the days before.
std::string NewsFileOfDay(int day);

// Writes the records of `file` stamped at `since` or later to
// `destination` with their colours; text before the first stamp is always
// written. With a key source, a space stops the display before the line
// just read and any other waiting key is swallowed. False when the file
// cannot be opened (nothing is written then).
bool ShowNews(OutputStream& destination, InputStream* keys, const std::string& file, DateTime since);

// Writes the export files of day 0-9 named by "News<d>.File.ANSI" (with
// colours) and "News<d>.File.Text" (plain); a name left empty is skipped.
void ExportNews(int day);

// The export files of today, written when a visit ends.
void WriteDaysNewsFiles();
// The export files of every day, written after the days moved on.
void ExportAllNews();

} // namespace qel
