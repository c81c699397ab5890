#pragma once
// The text vocabulary every part of the game uses: byte strings with
// forgiving, clamped indexing, the character classes, name normalisation and
// similarity, and number/text conversion.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Byte text without embedded zero bytes. Plain std::string; the operations
// below give it the clamped access rules the game relies on.
using String = std::string;

// Character classes: ASCII only; bytes 128-255 belong to no class.
bool IsSpace(unsigned char c);   // 9-13 and 32
bool IsDigit(unsigned char c);
bool IsLetter(unsigned char c);
bool IsLetterOrDigit(unsigned char c);
char ToUpper(char c);
String ToUpper(std::string_view text);

// The character at `position`, or '\0' at or beyond the end (or before 0).
char CharAt(std::string_view text, std::int64_t position);
// Writing at the length appends; writing beyond it (or before 0) does nothing.
void SetCharAt(String& text, std::int64_t position, char c);

// A negative count means up to the end; start and count are clamped.
String Substring(std::string_view text, std::int64_t start, std::int64_t count = -1);
// A count of -1 (any negative count) means up to the end.
void Erase(String& text, std::int64_t position, std::int64_t count = -1);
// A position beyond the length inserts at the end.
void Insert(String& text, std::int64_t position, std::string_view what);
// Index of the first occurrence at or after `from`, or -1.
std::int64_t FindChar(std::string_view text, char c, std::int64_t from = 0);
std::int64_t FindText(std::string_view text, std::string_view what, std::int64_t from = 0);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Decimal digits of a signed integer, no separators.
String NumberToText(std::int64_t value);
// Digits with a separator after every third from the right; a number of
// exactly four digits has none (1234, 12,345). A '\0' separator means none.
String NumberWithSeparators(std::int64_t value, char separator);
// Removes every ',' then reads a signed integer from the start with automatic
// base (0x for hexadecimal, a leading 0 for octal); 0 when none can be read.
// Values beyond 64 bits saturate.
std::int64_t TextToNumber(std::string_view text);

// Level 0: unchanged; 1: trimmed and upper-cased; 2: also byte 255 as space
// and runs of spaces collapsed; 3: also only letters and digits kept.
String Normalise(std::string_view text, int level);

// 1 the same name, 2 the same apart from spacing, 3 similar, 0 different.
int SimilarityGrade(std::string_view a, std::string_view b);

// An ordered list addressed 1 to n; item 0 or beyond n is no item.
class StringList {
public:
    void Add(String item) { items_.push_back(std::move(item)); }
    std::size_t Count() const { return items_.size(); }
    // nullptr for 0 or beyond the count.
    const String* Item(std::size_t number) const;
    const std::vector<String>& Items() const { return items_; }

private:
    std::vector<String> items_;
};

// A text's lines, split at line feeds with a carriage return before one
// dropped; a last line without a line end still counts.
std::vector<std::string_view> TextLines(std::string_view text);

} // namespace qel
