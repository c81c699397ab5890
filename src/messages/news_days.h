#pragma once
// A day's news read back as paragraphs rather than screen lines: each item
// joined again from the lines it was laid out in, without its markers and
// padding, with the colours it was written in. For readers that wrap text
// themselves (web pages, feeds).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/date_time.h"

namespace qel {

// Text in one foreground colour (0-15), code page 437.
struct NewsRun {
    int color = 7;
    std::string text;
};

struct NewsParagraph {
    // An item of the news; a heading line (a masthead); a rule under one.
    enum class Kind { Item, Heading, Rule };
    Kind kind = Kind::Item;
    std::vector<NewsRun> runs;

    // The visible text, without colours.
    std::string Text() const;
};

struct NewsDay {
    DateTime firstStamp = 0;  // the first record's moment; 0 when none
    DateTime lastStamp = 0;   // the last record's
    std::vector<NewsParagraph> paragraphs;
};

// The paragraphs of a news file's text (lines without their line ends).
NewsDay ParseNewsDay(const std::vector<std::string>& lines);

// The news of day 0-9 (0 today); nothing when its file cannot be read.
std::optional<NewsDay> ReadNewsDay(int day);

} // namespace qel
