#pragma once
// The output stream family. Every stream keeps a wanted and a current
// colour, turns line ends into CR LF and (with a wrap width) wraps long lines
// at word boundaries; the concrete streams differ only in how a colour change
// and a run of bytes reach their device.
//
// Formatting operations return the stream so calls chain:
//     Caller() << ColorPair{14} << "You have " << credits << " credits.\n";
// Integers go through the number formatter (thousands separators), a
// ColorPair sets the colour, text goes through the translation hook.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/text.h"
#include "terminal/color_pair.h"

namespace qel {

// The characters of the current output line with their colours, as saved
// before a warning interrupts the line and written again after it.
struct LineCell {
    char c;
    ColorPair color;
};
using SavedLine = std::vector<LineCell>;

// Code-page-437 characters the game draws with.
inline constexpr char kHorizontalLine = static_cast<char>(196);

class OutputStream {
public:
    // `wrapWidth` 0 means no wrapping.
    explicit OutputStream(int wrapWidth = 0);
    virtual ~OutputStream() = default;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // The virtual operations, in this order.
    // Records the wanted colour; a background of -1 keeps the current one.
    virtual void SetColor(int foreground, int background);
    // Bracket one formatting operation; nothing in the base.
    virtual void Begin() {}
    virtual void End() {}
    // Puts the wanted colour into effect: the base sends an ANSI sequence to
    // WriteDevice unless the no-colour flag is set.
    virtual void EmitColor();
    // The text path: colour, line-end conversion and wrapping.
    virtual void Write(std::string_view bytes);
    // Delivers bytes to the device; the base calls PutDevice for each.
    virtual void WriteDevice(std::string_view bytes);
    // Delivers one byte; nothing in the base.
    virtual void PutDevice(char) {}

    // Formatting.
    OutputStream& PutChar(char c);
    // A null text is written as "(NULL POINTER!!!)".
    OutputStream& PutString(const char* text);
    OutputStream& PutString(std::string_view text);
    OutputStream& PutUntranslated(std::string_view text);
    // Untranslated and never padded to the field width: cursor movements,
    // erasing and bells that must reach the device exactly as given.
    OutputStream& PutBytes(std::string_view bytes);
    OutputStream& PutNumber(std::int64_t value);
    OutputStream& Color(ColorPair color);
    // Positive: pad after the text; negative: pad before it. 0: none. Stays
    // in force until changed.
    OutputStream& Width(int width);
    OutputStream& RightWidth(int width) { return Width(-width); }
    OutputStream& NewLine() { return PutChar('\n'); }
    // `count` horizontal line characters in `color`, then NormalColor and a
    // line end.
    OutputStream& Rule(int count, ColorPair color);

    // Colour state.
    ColorPair CurrentColor() const { return current_; }
    ColorPair WantedColor() const { return wanted_; }
    // Puts the wanted colour into effect when it differs from the current.
    void ApplyColor();
    // The device was reset to NormalColor behind the stream's back.
    void ForgetColor() { current_ = NormalColor; }

    bool NoColor() const { return noColor_; }
    void SetNoColor(bool on) { noColor_ = on; }
    bool Raw() const { return raw_; }
    void SetRaw(bool on) { raw_ = on; }
    int FieldWidth() const { return fieldWidth_; }
    int WrapWidth() const { return wrapWidth_; }
    // 0 turns wrapping off (text for a log or a mail, not a screen).
    void SetWrapWidth(int width) { wrapWidth_ = width < 0 ? 0 : width; }

    // The current output line (streams with a wrap width only).
    const SavedLine& CurrentLine() const { return line_; }
    // Writes a saved line again in its colours, then restores the wanted
    // colour that was in force before.
    void RewriteLine(const SavedLine& line);

    // Puts the wanted colour into effect, then hands bytes that are already
    // converted straight to the device (used by the caller stream's fan-out).
    void Deliver(std::string_view bytes);

    // Starts a new output line without sending anything (the screen was
    // cleared, or the cursor is known to be at a line start).
    void ForgetLine() { line_.clear(); }

protected:
    void SetCurrentColor(ColorPair color) { current_ = color; }
    void SetWantedColor(ColorPair color) { wanted_ = color; }

private:
    void WrapLine(std::string& pending);
    void MoveWord(std::string& pending, std::size_t wordStart);
    void Flush(std::string& pending);
    void Pad(int count);

    SavedLine line_;
    ColorPair current_ = NormalColor;
    ColorPair wanted_ = NormalColor;
    int wrapWidth_;
    int fieldWidth_ = 0;
    bool noColor_ = false;
    bool raw_ = false;
};

// The ANSI sequence that takes a device from `current` to `wanted` (which
// must have a real background); `current` is updated. Empty when nothing
// needs to change.
std::string AnsiColorSequence(ColorPair& current, ColorPair wanted);

// Thousands separators. '\0' switches them off.
void SetThousandsSeparator(char separator);
char ThousandsSeparator();
// 12,345 and 1,234,567; four digits stay without separator (1234).
String NumberText(std::int64_t value, char separator);
String NumberText(std::int64_t value);

// One process-wide function that may replace any text before it is written.
using TranslationHook = std::function<String(std::string_view)>;
void SetTranslationHook(TranslationHook hook);
bool HasTranslationHook();
// The text as the hook gives it, or unchanged without a hook.
String TranslateText(std::string_view text);

inline OutputStream& operator<<(OutputStream& out, const char* text) { return out.PutString(text); }
inline OutputStream& operator<<(OutputStream& out, std::string_view text) { return out.PutString(text); }
inline OutputStream& operator<<(OutputStream& out, const std::string& text) { return out.PutString(std::string_view(text)); }
inline OutputStream& operator<<(OutputStream& out, char* text) { return out.PutString(static_cast<const char*>(text)); }
inline OutputStream& operator<<(OutputStream& out, char c) { return out.PutChar(c); }
inline OutputStream& operator<<(OutputStream& out, ColorPair color) { return out.Color(color); }
template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>)
OutputStream& operator<<(OutputStream& out, T value)
{
    return out.PutNumber(static_cast<std::int64_t>(value));
}

} // namespace qel
