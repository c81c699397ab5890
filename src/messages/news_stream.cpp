/*
 * Turns text printed to a stream into stamped records in today's news file. NewsStream gathers
 * characters and colour codes in line_ until a newline, then WriteNewsLine stamps the line, lays
 * it out as a heading or a wrapped item and appends it. Text without a closing newline stays in
 * the stream and is joined by whatever is printed next.
 */
#include "messages/news_stream.h"

#include "config/text.h"
#include "platform/error_sink.h"
#include "platform/files.h"
#include "terminal/date_time.h"

namespace qel {

namespace {

constexpr char kMiddleDot = static_cast<char>(250);
constexpr char kLine = static_cast<char>(196);

// A horizontal line graded from blue to light cyan, then grey text.
const std::string kItemMarker = std::string("^\\01") + kLine + "^\\09" + kLine + "^\\03" + kLine +
                                "^\\0B" + kLine + "^\\07";
// A small blue dot, then grey text.
const std::string kContinuationMarker = std::string("^\\01 ") + kMiddleDot + "  ^\\07";

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// "^", a backslash and any two more characters.
bool ColorCodeAt(std::string_view text, std::size_t i)
{
    return i + 3 < text.size() && text[i] == '^' && text[i + 1] == '\\';
}

// A heading has a backslash first, or directly after one leading four-character colour code.
bool IsHeading(std::string_view line)
{
    return (!line.empty() && line[0] == '\\') ||
           (line.size() > 4 && line[0] == '^' && line[1] == '\\' && line[4] == '\\');
}

std::string WithCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

// Width counts visible characters only; colour codes take no room. With width 10, "abcdefg hijkl"
// splits into "abcdefg" and "hijkl". Only text that fits whole is padded to the width.
NewsSplit SplitNewsText(std::string_view text, int width)
{
    const std::size_t half = static_cast<std::size_t>(width / 2);
    std::size_t breakAt = std::string_view::npos;
    int visible = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Breaks before half the width, counted in bytes with codes included, are not considered.
        if (IsBlank(text[i]) && i >= half)
            breakAt = i;
        if (ColorCodeAt(text, i)) {
            if (i >= half)
                breakAt = i;
            i += 4;
            continue;
        }
        if (visible == width) {
            // Without a usable break the text is cut at the width, even inside a word.
            if (breakAt == std::string_view::npos)
                breakAt = i;
            // Blanks at the break are dropped, but a colour code there stays at the start of the
            // rest.
            std::size_t restAt = breakAt;
            while (restAt < text.size() && IsBlank(text[restAt]))
                ++restAt;
            return NewsSplit{std::string(text.substr(0, breakAt)), std::string(text.substr(restAt))};
        }
        ++visible;
        ++i;
    }
    NewsSplit whole{std::string(text), {}};
    whole.first.append(static_cast<std::size_t>(width - visible), ' ');
    return whole;
}

std::string_view NewsItemMarker() { return kItemMarker; }

std::string_view NewsContinuationMarker() { return kContinuationMarker; }

std::string LayOutNewsItem(std::string_view line)
{
    std::string result;
    std::string text = kItemMarker + std::string(line);
    for (;;) {
        NewsSplit split = SplitNewsText(text);
        result += split.first;
        result += '\n';
        if (split.rest.empty())
            return result;
        text = kContinuationMarker + split.rest;
    }
}

// The heading backslash is removed, with any colour code before it kept. An item already ends in a
// newline, so the one added here leaves an empty line after it.
std::string NewsRecordText(std::string_view line)
{
    std::string text;
    if (!line.empty() && line[0] == '\\')
        text = std::string(line.substr(1));
    else if (IsHeading(line))
        text = std::string(line.substr(0, 4)) + std::string(line.substr(5));
    else if (!line.empty())
        text = LayOutNewsItem(line);
    return text + '\n';
}

void WriteNewsLine(std::string_view line)
{
    // The stamp is a plain count of seconds, never with separators.
    std::string record = "#date " + NumberToText(Now()) + "\n" + NewsRecordText(line);
    // Stamp and text go out in a single append. A failure is reported and the line is not kept for
    // another try.
    switch (AppendToFile(kTodaysNewsPath, WithCrLf(record))) {
    case FileError::None: break;
    case FileError::TooManyOpen: ReportProblem("Too many files open.  See manual.\n"); break;
    default: ReportProblem(std::string("File '") + kTodaysNewsPath + "' not openable for output.\n"); break;
    }
}

NewsStream::NewsStream() : OutputStream(0)
{
    SetColor(0, 0);
    MakeWantedCurrent();
}

// Writes background before foreground as hex digits: foreground 14 on background 1 becomes "^\1E".
void NewsStream::EmitColor()
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const ColorPair wanted = WantedColor();
    for (char c : {'^', '\\', kHex[wanted.background & 7], kHex[wanted.foreground & 15]})
        PutDevice(c);
    MakeWantedCurrent();
}

// The base makes the wanted colour current as it emits it; what it would
// send a terminal is no part of the news.
void NewsStream::MakeWantedCurrent()
{
    // The no-colour setting is lifted just for the base call and then restored.
    const bool noColor = NoColor();
    SetNoColor(false);
    // While this is set PutDevice drops everything, so it must be cleared before real text
    // arrives.
    swallowing_ = true;
    OutputStream::EmitColor();
    swallowing_ = false;
    SetNoColor(noColor);
}

void NewsStream::PutDevice(char c)
{
    // Carriage returns are dropped because WithCrLf adds its own when the record is written.
    if (swallowing_ || c == '\r')
        return;
    if (c != '\n') {
        line_ += c;
        return;
    }
    // Empties line_ for the next line before this one is written.
    std::string finished;
    finished.swap(line_);
    WriteNewsLine(finished);
}

NewsStream& TheNews()
{
    static NewsStream stream;
    return stream;
}

} // namespace qel
