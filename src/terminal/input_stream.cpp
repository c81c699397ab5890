/*
 * Builds line and number entry out of single keys: both readers pull keys from GetKey, echo what
 * they accept and stop at CR, LF or 0. BeginInput and EndInput bracket each read, so a subclass
 * can switch its state around it. The line length limit persists between reads, while ReadNumber
 * uses up the stored default and maximum, which must be set again before each call that needs
 * them.
 */
#include "terminal/input_stream.h"

namespace qel {

namespace {

constexpr std::size_t kLineLimit = 127;

bool IsLineByte(int key) { return key >= 32 && key <= 254 && key != 127; }
// Zero counts as an end because GetKey returns it when no key can come; without it the read loops
// would never finish.
bool EndsEntry(int key) { return key == '\n' || key == '\r' || key == 0; }

} // namespace

void InputStream::EchoText(std::string_view text)
{
    for (char c : text)
        Echo(c);
}

void InputStream::ResetInputState()
{
    maxLineLength_ = 0;
    defaultNumber_ = -1;
    maxNumber_ = -1;
}

void InputStream::ReadLine(String& buffer)
{
    BeginInput();
    buffer.clear();
    std::size_t limit = maxLineLength_ > 0 ? static_cast<std::size_t>(maxLineLength_) : kLineLimit;
    for (;;) {
        int key = GetKey();
        if (EndsEntry(key))
            break;
        if (key == '\t')
            key = ' ';
        if (key == kBackspaceKey) {
            if (!buffer.empty()) {
                buffer.pop_back();
                // Steps back, blanks the character and steps back again, since a backspace alone
                // only moves the cursor.
                EchoText("\b \b");
            }
        } else if (IsLineByte(key) && buffer.size() < limit) {
            buffer.push_back(static_cast<char>(key));
            Echo(static_cast<char>(key));
        }
    }
    Echo('\n');
    EndInput();
}

String InputStream::ReadLine()
{
    String line;
    ReadLine(line);
    return line;
}

namespace {

// The number being typed: its value (-1 for none) and its digits on screen.
struct NumberEntry {
    std::int64_t value = -1;
    std::int64_t max;
    int shown = 0;
};

} // namespace

std::int64_t InputStream::ReadNumber(std::int64_t max)
{
    if (maxNumber_ >= 0 && maxNumber_ < max)
        max = maxNumber_;
    BeginInput();
    NumberEntry entry{-1, max, 0};
    auto typeDigit = [&](int d) {
        if (entry.value == 0) {
            // A lone zero is replaced by the next digit.
            Echo('\b');
            --entry.shown;
            entry.value = -1;
        }
        if (entry.value < 0) {
            if (d <= entry.max) {
                entry.value = d;
                ++entry.shown;
                Echo(static_cast<char>('0' + d));
            }
            return;
        }
        // Tests before multiplying, so the value can neither pass the maximum nor overflow. With
        // max 250 and 25 typed, a 0 passes (25 <= 25) but a 1 is refused (25 > 24).
        if (entry.value <= (entry.max - d) / 10) {
            entry.value = entry.value * 10 + d;
            ++entry.shown;
            Echo(static_cast<char>('0' + d));
        }
    };
    auto erase = [&]() {
        while (entry.shown > 0) {
            EchoText("\b \b");
            --entry.shown;
        }
        entry.value = -1;
    };
    bool multiplierAllowed = false;
    for (;;) {
        // The mask undoes the sign extension of bytes above 127.
        int key = ToUpper(static_cast<char>(GetKey())) & 0xFF;
        if (EndsEntry(key))
            break;
        bool allowNext = false;
        if (key == kBackspaceKey) {
            if (entry.shown > 0) {
                entry.value = entry.value < 10 ? -1 : entry.value / 10;
                --entry.shown;
                EchoText("\b \b");
            }
            allowNext = true;
        } else if (key >= '0' && key <= '9') {
            typeDigit(key - '0');
            allowNext = true;
        } else if (key == '>' && maxNumber_ >= 0) {
            erase();
            entry.value = entry.max;
            String digits = NumberToText(entry.max);
            entry.shown = static_cast<int>(digits.size());
            EchoText(digits);
            allowNext = true;
        } else if ((key == 'K' || key == 'M') && multiplierAllowed) {
            for (int i = 0; i < (key == 'K' ? 3 : 6); ++i)
                typeDigit(0);
        }
        // K and M count only right after a digit, a backspace or '>', so a second K in a row is
        // ignored.
        multiplierAllowed = allowNext;
    }
    std::int64_t result = entry.value;
    if (entry.shown == 0) {
        result = defaultNumber_;
        if (result >= 0)
            EchoText(NumberToText(result));
    }
    defaultNumber_ = -1;
    maxNumber_ = -1;
    EndInput();
    Echo('\n');
    return result;
}

} // namespace qel
