#include "messages/news_days.h"

#include <algorithm>

#include "config/text.h"
#include "messages/news_reader.h"
#include "messages/news_stream.h"
#include "terminal/text_file.h"

namespace qel {

namespace {

constexpr char kRuleCharacters[] = {'_', '-', '=', static_cast<char>(196), static_cast<char>(205)};

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Builds the paragraphs line by line; the colour carries on from line to
// line and from record to record, as it does on the screen.
class NewsParser {
public:
    void Line(std::string_view line);
    NewsDay Take();

private:
    void Stamp(std::string_view line);
    void Close();
    void Start(NewsParagraph::Kind kind);
    // Appends text with its colour codes to the open paragraph.
    void Append(std::string_view text);
    void AppendText(std::string_view text);

    NewsDay day_;
    std::optional<NewsParagraph> open_;
    int color_ = 7;
};

void NewsParser::Line(std::string_view line)
{
    const std::string_view item = NewsItemMarker();
    const std::string_view continuation = NewsContinuationMarker();
    if (IsNewsStamp(line)) {
        Stamp(line.substr(5));
    } else if (line.starts_with(item)) {
        // The markers' own colours are the screen's decoration: the text
        // goes on in the colour it was written in.
        Start(NewsParagraph::Kind::Item);
        Append(line.substr(item.size()));
    } else if (line.starts_with(continuation) && open_ && open_->kind == NewsParagraph::Kind::Item) {
        std::string_view rest = line.substr(continuation.size());
        // The line was cut at blanks, which the layout dropped, or just
        // before a colour code, where there was none.
        if (!rest.starts_with("^\\"))
            AppendText(" ");
        Append(rest);
    } else if (Trim(line).empty()) {
        Close();
    } else {
        Start(NewsParagraph::Kind::Heading);
        Append(line);
        const std::string text = open_->Text();
        const std::string_view visible = Trim(text);
        if (visible.size() >= 3 && visible.find_first_not_of(std::string_view(kRuleCharacters, sizeof kRuleCharacters)) ==
                                       std::string_view::npos)
            open_->kind = NewsParagraph::Kind::Rule;
        Close();
    }
}

void NewsParser::Stamp(std::string_view digits)
{
    Close();
    const auto stamp = static_cast<DateTime>(TextToNumber(digits));
    if (day_.firstStamp == 0)
        day_.firstStamp = stamp;
    day_.lastStamp = stamp;
}

void NewsParser::Start(NewsParagraph::Kind kind)
{
    Close();
    open_ = NewsParagraph{kind, {}};
}

void NewsParser::Close()
{
    if (!open_)
        return;
    // The last line of an item is padded to the width of the screen.
    while (!open_->runs.empty()) {
        std::string& text = open_->runs.back().text;
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (!text.empty())
            break;
        open_->runs.pop_back();
    }
    // A masthead is indented on the screen.
    while (!open_->runs.empty()) {
        std::string& text = open_->runs.front().text;
        text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
        if (!text.empty())
            break;
        open_->runs.erase(open_->runs.begin());
    }
    // Readers wrap the text themselves: the blanks that spaced it out on
    // an 80-column screen go, one stays.
    bool blank = false;
    for (NewsRun& run : open_->runs) {
        std::string text;
        for (char c : run.text) {
            if (c == ' ' && blank)
                continue;
            blank = c == ' ';
            text += c;
        }
        run.text = std::move(text);
    }
    if (!open_->runs.empty())
        day_.paragraphs.push_back(std::move(*open_));
    open_.reset();
}

void NewsParser::Append(std::string_view text)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
        const std::optional<ColorPair> color = ColorCodeAt(text, i);
        if (!color)
            continue;
        AppendText(text.substr(from, i - from));
        color_ = color->foreground;
        from = i + 4;
        i += 3;
    }
    AppendText(text.substr(from));
}

void NewsParser::AppendText(std::string_view text)
{
    if (text.empty() || !open_)
        return;
    std::vector<NewsRun>& runs = open_->runs;
    if (runs.empty() || runs.back().color != color_)
        runs.push_back(NewsRun{color_, ""});
    runs.back().text += text;
}

NewsDay NewsParser::Take()
{
    Close();
    return std::move(day_);
}

} // namespace

std::string NewsParagraph::Text() const
{
    std::string text;
    for (const NewsRun& run : runs)
        text += run.text;
    return text;
}

NewsDay ParseNewsDay(const std::vector<std::string>& lines)
{
    NewsParser parser;
    for (const std::string& line : lines)
        parser.Line(line);
    return parser.Take();
}

std::optional<NewsDay> ReadNewsDay(int day)
{
    TextFileReader reader;
    if (!reader.Open(NewsFileOfDay(day)))
        return std::nullopt;
    reader.SetMaxLineLength(kNewsLineLimit);
    std::vector<std::string> lines;
    while (reader.Good()) {
        const String line = reader.ReadLine();
        if (line.empty() && reader.AtEnd())
            break;
        lines.emplace_back(line);
    }
    return ParseNewsDay(lines);
}

} // namespace qel
