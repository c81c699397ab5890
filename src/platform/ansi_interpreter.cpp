/*
 * Turns a byte stream holding ANSI escape sequences into cursor moves, clears and colour changes
 * on a screen model. Feed is a state machine: an escape opens a sequence, the bytes after it
 * gather in collected_, and a known command byte has them parsed into parameters_ and carried out
 * by Execute. Bytes that form no known sequence go to the screen as plain characters through
 * WriteLiterally, without their escape. The state outlasts a call, so a sequence may be split
 * between two writes.
 */
#include "platform/ansi_interpreter.h"

#include <algorithm>
#include <cstring>

namespace qel {

namespace {

constexpr char kEscape = 27;
constexpr int kAbsent = -1;
constexpr int kParameterLimit = 100;
constexpr char kCommands[] = "ABCDfHJKmsu";
// ANSI colour numbers in PC order: blue and red trade places.
constexpr int kPcColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A missing count and a count of 0 both mean one step.
int Count(const std::vector<int>& parameters)
{
    int n = parameters.empty() ? kAbsent : parameters[0];
    return n <= 0 ? 1 : n;
}

// The parameters of "1;;33" as 1, 0, 33; empty text gives none at all. A
// parameter of 100 or more makes the whole sequence text.
bool ReadParameters(std::string_view text, std::vector<int>& out)
{
    out.clear();
    if (text.empty())
        return true;
    // An empty last parameter stays -1 rather than 0: "1;" gives 1, -1, and SetAttributes passes
    // over the -1 where a 0 would have reset the colours.
    int value = kAbsent;
    for (char c : text) {
        if (c == ';') {
            out.push_back(value == kAbsent ? 0 : value);
            value = kAbsent;
            continue;
        }
        value = (value == kAbsent ? 0 : value) * 10 + (c - '0');
        // Tested after each digit, so a long run of digits is refused before the value can
        // overflow.
        if (value >= kParameterLimit)
            return false;
    }
    out.push_back(value);
    return true;
}

} // namespace

void WriteToScreen(ScreenModel& screen, AnsiInterpreter& ansi, std::string_view bytes, bool interpretAnsi)
{
    // A sequence already begun is finished by the interpreter even if interpretation has since
    // been turned off; otherwise its tail would be printed.
    if (interpretAnsi || ansi.Pending()) {
        ansi.Feed(screen, bytes);
        return;
    }
    for (char c : bytes)
        screen.PutControl(c);
}

void AnsiInterpreter::Feed(ScreenModel& screen, std::string_view bytes)
{
    for (char c : bytes)
        Feed(screen, c);
}

void AnsiInterpreter::WriteLiterally(ScreenModel& screen)
{
    pending_ = false;
    afterEscape_ = false;
    std::string text;
    text.swap(collected_);
    for (char c : text)
        screen.PutControl(c);
}

void AnsiInterpreter::Feed(ScreenModel& screen, char c)
{
    if (c == kEscape) {
        if (pending_) {
            WriteLiterally(screen);
            return;
        }
        pending_ = true;
        afterEscape_ = true;
        collected_.clear();
        return;
    }
    if (!pending_) {
        screen.PutControl(c);
        return;
    }
    if (afterEscape_) {
        afterEscape_ = false;
        // Collected before the test, so that a byte other than the bracket is still printed.
        collected_ += c;
        if (c != '[')
            WriteLiterally(screen);
        return;
    }
    bool parameter = (c >= '0' && c <= '9') || c == ';';
    if (parameter) {
        collected_ += c;
        if (collected_.size() > kMaximumSequence)
            WriteLiterally(screen);
        return;
    }
    // strchr also matches the string's closing zero, hence the separate test for it; substr(1)
    // skips the bracket. When the parameters are refused, the command byte joins the text: an
    // escape followed by "[100m" prints "[100m".
    if (c != '\0' && std::strchr(kCommands, c) != nullptr && ReadParameters(std::string_view(collected_).substr(1), parameters_)) {
        pending_ = false;
        collected_.clear();
        Execute(screen, c);
        return;
    }
    collected_ += c;
    WriteLiterally(screen);
}

void AnsiInterpreter::MoveTo(ScreenModel& screen)
{
    int row = parameters_.size() > 0 ? parameters_[0] : kAbsent;
    int column = parameters_.size() > 1 ? parameters_[1] : kAbsent;
    row = row <= 0 ? 1 : row;
    column = column <= 0 ? 1 : column;
    // Rows are counted within the window: with its top at 3, row 5 is model row 7. A position
    // outside the window is ignored, not clamped as in the single-step moves.
    int last = screen.WindowBottom() - screen.WindowTop() + 1;
    if (column <= ScreenModel::kColumns && row <= last)
        screen.SetCursor(screen.WindowTop() + row - 1, column);
}

void AnsiInterpreter::SetAttributes(ScreenModel& screen)
{
    int attribute = screen.Attribute();
    if (parameters_.empty())
        attribute = 7;
    // Parameters act in order on the attribute so far. From 7, "1;31" gives 0x0F and then 0x0C, as
    // the colour masks keep the intensity and blink bits. Parameter 7 swaps the two colours but
    // leaves those bits: 0x1E becomes 0x69.
    for (int p : parameters_) {
        if (p == 0)
            attribute = 7;
        else if (p == 1)
            attribute |= 0x08;
        else if (p == 5)
            attribute |= 0x80;
        else if (p == 7)
            attribute = (attribute & 0x88) | ((attribute & 0x07) << 4) | ((attribute >> 4) & 0x07);
        else if (p >= 30 && p <= 37)
            attribute = (attribute & 0xF8) | kPcColor[p - 30];
        else if (p >= 40 && p <= 47)
            attribute = (attribute & 0x8F) | (kPcColor[p - 40] << 4);
    }
    screen.SetAttribute(static_cast<std::uint8_t>(attribute));
}

void AnsiInterpreter::Execute(ScreenModel& screen, char command)
{
    int row = screen.CursorRow();
    int column = screen.CursorColumn();
    int n = Count(parameters_);
    int mode = parameters_.empty() ? 0 : std::max(parameters_[0], 0);
    switch (command) {
    case 'A': screen.SetCursor(std::max(row - n, screen.WindowTop()), column); break;
    case 'B': screen.SetCursor(std::min(row + n, screen.WindowBottom()), column); break;
    case 'C': screen.SetCursor(row, std::min(column + n, ScreenModel::kColumns)); break;
    case 'D': screen.SetCursor(row, std::max(column - n, 1)); break;
    case 'H':
    case 'f': MoveTo(screen); break;
    case 'J':
        if (mode == 2)
            screen.ClearWindow();
        else if (mode == 0)
            screen.ClearRows(row, screen.WindowBottom());
        else if (mode == 1)
            screen.ClearRows(screen.WindowTop(), row);
        break;
    case 'K': screen.ClearToEndOfLine(); break;
    case 'm': SetAttributes(screen); break;
    case 's':
        hasSaved_ = true;
        // Kept relative to the window's top, so that a restore finds the same window line after
        // the top has moved.
        savedRow_ = row - screen.WindowTop() + 1;
        savedColumn_ = column;
        break;
    case 'u':
        if (hasSaved_)
            screen.SetCursor(screen.WindowTop() + savedRow_ - 1, savedColumn_);
        break;
    default: break;
    }
}

} // namespace qel
