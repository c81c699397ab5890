/*
 * Turns text and numbers into device bytes with colour, padding, line ends and wrapping. The Put
 * operations bracket their output with Begin and End and pass it to Write, which converts line
 * ends, records printable characters in line_ and hands the bytes to WriteDevice. Colour is lazy:
 * SetColor only sets wanted_, and current_ catches up when the next write calls ApplyColor. When
 * line_ reaches the wrap width, WrapLine and MoveWord break the line. The thousands separator, the
 * translation hook and its guard flag are shared by all streams.
 */
#include "terminal/output_stream.h"

#include <cstdlib>

namespace qel {

namespace {

char separator = ',';
// Process lifetime: exit handlers still write text.
TranslationHook& translationHook = *new TranslationHook;
// Set while a translated text is being written, so that nothing the write
// causes (a pager prompt, a wrapped word) is translated a second time.
bool translating = false;

// The ANSI colour digit of a PC colour: blue and red trade places.
constexpr char kAnsiDigits[] = "04261537";

bool IsControl(unsigned char c) { return c < 32 || c == 127; }

// Suspends translation for one scope. It puts back the earlier value rather than false, because
// scopes can nest and an inner one that ends must not switch translation on again for the outer
// write.
class HookPause {
public:
    HookPause() : was_(translating) { translating = true; }
    ~HookPause() { translating = was_; }
    HookPause(const HookPause&) = delete;
    HookPause& operator=(const HookPause&) = delete;

private:
    bool was_;
};

} // namespace

// Current follows each code as it is added, so later steps send only what still differs. From 7 on
// 0 to 12 on 0 the result is ESC[1;31m: brightness turns 7 into 15, which still differs from 12,
// and colour 4 has the digit 1. From 7 to 15 brightness alone is enough.
std::string AnsiColorSequence(ColorPair& current, ColorPair wanted)
{
    std::string out = "\x1b[";
    // Brightness is only taken away by a full reset. That loses the colours too, so current
    // becomes NormalColor and the steps below send again whatever differs from it.
    if ((current.foreground > 7 && wanted.foreground <= 7) || wanted == NormalColor) {
        out += "0;";
        current = NormalColor;
    }
    if (current.foreground <= 7 && wanted.foreground > 7) {
        out += "1;";
        current.foreground |= 8;
    }
    if (current.foreground != wanted.foreground) {
        out += '3';
        out += kAnsiDigits[wanted.foreground & 7];
        out += ';';
        current.foreground = wanted.foreground;
    }
    if (current.background != wanted.background) {
        out += '4';
        out += kAnsiDigits[wanted.background & 7];
        out += ';';
        current.background = wanted.background;
    }
    // Only the two opening bytes are there when no step added a code. Otherwise the last semicolon
    // becomes the m that ends the sequence.
    if (out.size() == 2)
        return {};
    out.back() = 'm';
    return out;
}

void SetThousandsSeparator(char c) { separator = c; }
char ThousandsSeparator() { return separator; }
String NumberText(std::int64_t value, char sep) { return NumberWithSeparators(value, sep); }
String NumberText(std::int64_t value) { return NumberWithSeparators(value, separator); }

void SetTranslationHook(TranslationHook hook) { translationHook = std::move(hook); }
bool HasTranslationHook() { return static_cast<bool>(translationHook); }

String TranslateText(std::string_view text)
{
    if (!translationHook || translating)
        return String(text);
    HookPause pause;
    return translationHook(text);
}

OutputStream::OutputStream(int wrapWidth) : wrapWidth_(wrapWidth < 0 ? 0 : wrapWidth)
{
    line_.reserve(static_cast<std::size_t>(wrapWidth_));
}

void OutputStream::SetColor(int foreground, int background)
{
    // The kept background is that of current_, not of wanted_: one that was set but not yet
    // applied by a write does not carry over.
    wanted_ = ColorPair(foreground, background == kKeepBackground ? current_.background : background);
}

void OutputStream::EmitColor()
{
    // current_ is not updated here, so a colour asked for meanwhile can still go out once the flag
    // is cleared.
    if (noColor_)
        return;
    std::string sequence = AnsiColorSequence(current_, wanted_);
    if (!sequence.empty())
        WriteDevice(sequence);
}

void OutputStream::ApplyColor()
{
    if (wanted_ != current_)
        EmitColor();
}

void OutputStream::WriteDevice(std::string_view bytes)
{
    for (char c : bytes)
        PutDevice(c);
}

void OutputStream::Deliver(std::string_view bytes)
{
    ApplyColor();
    WriteDevice(bytes);
}

void OutputStream::Write(std::string_view bytes)
{
    ApplyColor();
    std::string pending;
    pending.reserve(bytes.size() + 8);
    for (char c : bytes) {
        // The line feed brings its own carriage return, so text that already has CR LF does not
        // get two.
        if (c == '\r')
            continue;
        if (c == '\n') {
            pending += "\r\n";
            line_.clear();
            continue;
        }
        pending += c;
        // Raw output still has its line ends converted, but it leaves line_ alone and never
        // triggers a wrap.
        if (raw_)
            continue;
        if (c == '\b') {
            if (!line_.empty())
                line_.pop_back();
        } else if (!IsControl(static_cast<unsigned char>(c))) {
            line_.push_back({c, current_});
        }
        if (wrapWidth_ != 0 && static_cast<int>(line_.size()) >= wrapWidth_)
            WrapLine(pending);
    }
    if (!pending.empty())
        WriteDevice(pending);
}

void OutputStream::Flush(std::string& pending)
{
    if (!pending.empty())
        WriteDevice(pending);
    pending.clear();
}

// The line is full. A word that began in its last quarter moves to the next
// line whole; a longer one is broken where the line ends. The background is
// black while the line end goes out, so that no colour bleeds into the new
// line.
void OutputStream::WrapLine(std::string& pending)
{
    // With a width of 80 the limit is 60 and the loop looks at cells 79 down to 61. A space at 70
    // makes MoveWord carry over cells 71 to 79. With no space there, the word start is the end of
    // the line and nothing is carried over.
    std::size_t limit = static_cast<std::size_t>(wrapWidth_ * 3 / 4);
    std::size_t space = 0;
    bool found = false;
    for (std::size_t i = line_.size(); i-- > limit + 1;) {
        if (IsSpace(static_cast<unsigned char>(line_[i].c))) {
            space = i;
            found = true;
            break;
        }
    }
    // The character that filled the line is still in pending and must be on the device before
    // MoveWord rubs it out.
    Flush(pending);
    if (found)
        MoveWord(pending, space + 1);
    else
        MoveWord(pending, line_.size());
}

// The word is copied first because line_ is emptied before it is written again. It goes out
// through WriteDevice, since Write would add each cell to line_ a second time and test for
// wrapping again.
void OutputStream::MoveWord(std::string& pending, std::size_t wordStart)
{
    SavedLine word(line_.begin() + static_cast<std::ptrdiff_t>(wordStart), line_.end());
    ColorPair restore = wanted_;
    wanted_ = ColorPair(current_.foreground, 0);
    ApplyColor();
    for (std::size_t i = 0; i < word.size(); ++i)
        pending += "\b \b";
    pending += "\r\n";
    Flush(pending);
    line_.clear();
    for (const LineCell& cell : word) {
        wanted_ = cell.color;
        ApplyColor();
        line_.push_back(cell);
        WriteDevice(std::string_view(&cell.c, 1));
    }
    wanted_ = restore;
    ApplyColor();
}

// Each cell passes through Write and so is added to line_. The argument must therefore be a copy,
// not CurrentLine() itself, which would change while it is being read.
void OutputStream::RewriteLine(const SavedLine& line)
{
    ColorPair restore = wanted_;
    for (const LineCell& cell : line) {
        SetColor(cell.color.foreground, cell.color.background);
        Write(std::string_view(&cell.c, 1));
    }
    wanted_ = restore;
}

OutputStream& OutputStream::PutChar(char c) { return PutBytes(std::string_view(&c, 1)); }

OutputStream& OutputStream::PutString(const char* text)
{
    return PutString(std::string_view(text ? text : "(NULL POINTER!!!)"));
}

OutputStream& OutputStream::PutString(std::string_view text)
{
    String translated = TranslateText(text);
    HookPause pause;
    return PutUntranslated(translated);
}

void OutputStream::Pad(int count)
{
    if (count > 0)
        Write(std::string(static_cast<std::size_t>(count), ' '));
}

// Width(10) puts 7 spaces after "abc", Width(-10) puts them before it. Length is counted in bytes,
// and text longer than the field is written whole, as Pad ignores counts below one.
OutputStream& OutputStream::PutUntranslated(std::string_view text)
{
    Begin();
    int length = static_cast<int>(text.size());
    if (fieldWidth_ < 0)
        Pad(-fieldWidth_ - length);
    Write(text);
    if (fieldWidth_ > 0)
        Pad(fieldWidth_ - length);
    End();
    return *this;
}

OutputStream& OutputStream::PutBytes(std::string_view bytes)
{
    Begin();
    Write(bytes);
    End();
    return *this;
}

OutputStream& OutputStream::PutNumber(std::int64_t value)
{
    Begin();
    String digits = NumberText(value);
    // Only the low byte of the width counts here, read as a signed value.
    int width = std::abs(static_cast<int>(static_cast<signed char>(fieldWidth_ & 0xFF)));
    // Padding comes first for either sign, so numbers are flush right. A width of -10 has the low
    // byte 246, which reads as -10 and gives 10.
    Pad(width - static_cast<int>(digits.size()));
    Write(digits);
    End();
    return *this;
}

OutputStream& OutputStream::Color(ColorPair color)
{
    SetColor(color.foreground, color.background);
    return *this;
}

OutputStream& OutputStream::Width(int width)
{
    fieldWidth_ = width;
    return *this;
}

OutputStream& OutputStream::Rule(int count, ColorPair color)
{
    Color(color);
    Begin();
    if (count > 0)
        Write(std::string(static_cast<std::size_t>(count), kHorizontalLine));
    End();
    // Set before the line end, so that the rule's colour is no longer in effect when the new line
    // starts.
    Color(NormalColor);
    return NewLine();
}

} // namespace qel
