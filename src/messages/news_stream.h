#pragma once
// Today's news, "NEWS/NEWS0.MSG". Every finished line becomes one record of
// the file: a "#date" line with the moment it was written, then the line's
// text, which keeps its colour codes ("^\" and two hexadecimal digits,
// background first).
//
// A line that starts with a backslash (or with a colour code and then a
// backslash) is a heading and is stored without the backslash; an empty
// line stays empty; any other line is an item, laid out in lines of at most
// 75 visible characters behind a marker and followed by an empty line.
#include <string>
#include <string_view>

#include "terminal/output_stream.h"

namespace qel {

inline constexpr const char* kTodaysNewsPath = "NEWS/NEWS0.MSG";
inline constexpr int kNewsWidth = 75;

// Splits `text` at `width` visible characters (colour codes take no room):
// at the last blank or colour code in the second half of the line, or hard
// when there is none. The first part is padded with blanks to the width
// when the whole text fits; blanks at the start of the rest are dropped.
struct NewsSplit {
    std::string first;
    std::string rest;
};
NewsSplit SplitNewsText(std::string_view text, int width = kNewsWidth);

// The markers in front of an item's first line and of each further line.
std::string_view NewsItemMarker();
std::string_view NewsContinuationMarker();

// The lines of an item, each ending with a line feed: the item marker on
// the first, the continuation marker on every further one.
std::string LayOutNewsItem(std::string_view line);

// The stored text of one finished line, ending with a line feed.
std::string NewsRecordText(std::string_view line);

// Appends one finished line (without its line feed) to today's news as one
// record stamped with the current moment.
void WriteNewsLine(std::string_view line);

// The news channel. Writers use the ordinary formatting operations and end
// every entry with a line feed; each line feed makes one record. A colour
// change becomes a colour code in the text, only where the colour changes
// (also across entries); the stream starts at colour 0 on 0.
class NewsStream final : public OutputStream {
public:
    NewsStream();

    void EmitColor() override;
    void PutDevice(char c) override;

    // The text of the line being written.
    const std::string& LineText() const { return line_; }

private:
    void MakeWantedCurrent();

    std::string line_;
    bool swallowing_ = false;
};

// The process-wide news stream.
NewsStream& TheNews();

} // namespace qel
