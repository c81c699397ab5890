/*
 * Byte-string helpers that clamp or ignore a bad position instead of failing, together with number
 * conversion and name comparison. Positions come in as signed 64-bit values and go through Clamp
 * or a range check before they are used as sizes. Normalise and SimilarityGrade are built on the
 * same three cleaning steps in the same order: trim and upper-case, collapse spaces, keep letters
 * and digits. TextLines returns views into its argument, so that text must outlive the result.
 */
#include "config/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace qel {

bool IsSpace(unsigned char c) { return (c >= 9 && c <= 13) || c == 32; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLetterOrDigit(unsigned char c) { return IsLetter(c) || IsDigit(c); }
// Bytes above 127 pass through unchanged whether char is signed or not: they then lie below 'a' or
// above 'z'.
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

String ToUpper(std::string_view text)
{
    String out(text);
    for (char& c : out)
        c = ToUpper(c);
    return out;
}

namespace {
// Maps a signed position to 0 up to text.size(), the range in which substr, erase and insert do
// not throw. For a 5-byte text, -3 gives 0 and 9 gives 5.
std::size_t Clamp(std::string_view text, std::int64_t position)
{
    if (position < 0)
        return 0;
    return static_cast<std::size_t>(std::min<std::int64_t>(position, static_cast<std::int64_t>(text.size())));
}
} // namespace

char CharAt(std::string_view text, std::int64_t position)
{
    if (position < 0 || position >= static_cast<std::int64_t>(text.size()))
        return '\0';
    return text[static_cast<std::size_t>(position)];
}

void SetCharAt(String& text, std::int64_t position, char c)
{
    // A zero byte is refused because a String holds none. A position equal to the length passes,
    // since that is the append case.
    if (position < 0 || position > static_cast<std::int64_t>(text.size()) || c == '\0')
        return;
    if (position == static_cast<std::int64_t>(text.size()))
        text.push_back(c);
    else
        text[static_cast<std::size_t>(position)] = c;
}

String Substring(std::string_view text, std::int64_t start, std::int64_t count)
{
    std::size_t from = Clamp(text, start);
    std::size_t rest = text.size() - from;
    // Limiting the count to what is left keeps the end in range: start 3 and count 10 on a 5-byte
    // text leave rest 2, so n is 2.
    std::size_t n = count < 0 ? rest : std::min<std::size_t>(rest, static_cast<std::size_t>(count));
    return String(text.substr(from, n));
}

void Erase(String& text, std::int64_t position, std::int64_t count)
{
    std::size_t from = Clamp(text, position);
    std::size_t rest = text.size() - from;
    std::size_t n = count < 0 ? rest : std::min<std::size_t>(rest, static_cast<std::size_t>(count));
    text.erase(from, n);
}

void Insert(String& text, std::int64_t position, std::string_view what)
{
    text.insert(Clamp(text, position), what);
}

std::int64_t FindChar(std::string_view text, char c, std::int64_t from)
{
    auto at = text.find(c, Clamp(text, from));
    return at == std::string_view::npos ? -1 : static_cast<std::int64_t>(at);
}

std::int64_t FindText(std::string_view text, std::string_view what, std::int64_t from)
{
    std::size_t start = Clamp(text, from);
    // An empty `what` is found at the clamped start itself, so from 9 in a 5-byte text gives 5,
    // not -1.
    auto at = text.find(what, start);
    return at == std::string_view::npos ? -1 : static_cast<std::int64_t>(at);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToUpper(a[i]) != ToUpper(b[i]))
            return false;
    return true;
}

String NumberToText(std::int64_t value)
{
    return std::to_string(value);
}

String NumberWithSeparators(std::int64_t value, char separator)
{
    // The sign is removed in unsigned arithmetic because the smallest 64-bit integer has no
    // positive counterpart; negating it as signed would overflow.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
    String digits = std::to_string(magnitude);
    bool group = separator != '\0' && digits.size() != 4;
    String out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        std::size_t fromRight = digits.size() - i;
        // A separator goes before a digit that has a multiple of three digits from itself to the
        // end. In 1234567 that is at i 1 and 4, where fromRight is 6 and 3. Without the i > 0
        // test, 123 would start with a separator.
        if (group && i > 0 && fromRight % 3 == 0)
            out.push_back(separator);
        out.push_back(digits[i]);
    }
    return value < 0 ? "-" + out : out;
}

std::int64_t TextToNumber(std::string_view text)
{
    // The copy drops the commas and also gives strtoll the terminating zero that a view need not
    // have. "1,234" reads as 1234, "0x1F" as 31 and "010" as 8.
    String plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != ',')
            plain.push_back(c);
    errno = 0;
    // strtoll skips the same whitespace (9-13, 32) in the C locale and
    // saturates on overflow; an unreadable text gives 0.
    return std::strtoll(plain.c_str(), nullptr, 0);
}

namespace {

String TrimUpper(std::string_view text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(static_cast<unsigned char>(text[begin])))
        ++begin;
    // Stopping at begin keeps the length from going below zero when the text is all whitespace;
    // the result is then empty.
    while (end > begin && IsSpace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return ToUpper(text.substr(begin, end - begin));
}

String CollapseSpaces(std::string_view text)
{
    String out;
    for (char c : text) {
        // Converted before the comparison below, so a run that mixes byte 255 with spaces still
        // shrinks to one space.
        if (static_cast<unsigned char>(c) == 255)
            c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out.push_back(c);
    }
    return out;
}

String KeepLettersAndDigits(std::string_view text)
{
    String out;
    for (char c : text)
        if (IsLetterOrDigit(static_cast<unsigned char>(c)))
            out.push_back(c);
    return out;
}

} // namespace

// The levels build on each other, and one above 3 acts as 3. " Red  Star-9 " becomes "RED  STAR-9"
// at level 1, "RED STAR-9" at 2 and "REDSTAR9" at 3.
String Normalise(std::string_view text, int level)
{
    if (level <= 0)
        return String(text);
    String out = TrimUpper(text);
    if (level >= 2)
        out = CollapseSpaces(out);
    if (level >= 3)
        out = KeepLettersAndDigits(out);
    return out;
}

// Cleans both names one step at a time and returns at the first step where they agree, so the
// strictest grade wins. Only names that still differ after the spacing step reach the
// letter-by-letter comparison.
int SimilarityGrade(std::string_view a, std::string_view b)
{
    String na = Normalise(a, 1), nb = Normalise(b, 1);
    if (na == nb)
        return 1;
    na = CollapseSpaces(na);
    nb = CollapseSpaces(nb);
    if (na == nb)
        return 2;
    na = KeepLettersAndDigits(na);
    nb = KeepLettersAndDigits(nb);
    std::size_t la = na.size(), lb = nb.size();
    // The smaller length is taken from the larger because these are unsigned and would otherwise
    // wrap.
    if ((la > lb ? la - lb : lb - la) > 2)
        return 0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < std::min(la, lb); ++i)
        if (ToUpper(na[i]) != ToUpper(nb[i]))
            ++differ;
    // Mismatches must be under a tenth of the combined length. Two 10-letter names pass with one
    // mismatch (10 < 20) but not with two (20 < 20 fails). Two names with no letters or digits
    // give 0 < 0, so they are graded different.
    return 10 * differ < la + lb ? 3 : 0;
}

const String* StringList::Item(std::size_t number) const
{
    if (number == 0 || number > items_.size())
        return nullptr;
    // The pointer refers into the vector, so a later Add may leave it dangling.
    return &items_[number - 1];
}

std::vector<std::string_view> TextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        // Leaving here is required: npos + 1 wraps to 0, so nothing would be removed and the loop
        // would never end.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace qel
