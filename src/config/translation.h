#pragma once
// The sysop's re-wording of the game: a translation file maps pieces of
// text to other text, and every string written passes through the map.
// Loaded once at the start of a visit together with the output colours and
// the menu's hot-key brackets.
#include <string_view>
#include <utility>
#include <vector>

#include "config/text.h"

namespace qel {

// From text -> to text, kept in 256 buckets by the first byte of the from
// text, each in file order.
class TranslationTable {
public:
    void Clear();
    void Add(String from, String to);
    bool Empty() const { return count_ == 0; }
    // The text with every entry applied once, scanning from the left.
    String Translate(std::string_view text) const;

private:
    std::vector<std::pair<String, String>> buckets_[256];
    std::size_t count_ = 0;
};

// The entries of a translation file's text. Problems (a line without two
// items, or with a list for an item) are described in `errors`, one line of
// text each, in the words the local screen shows.
TranslationTable ParseTranslationText(std::string_view text, std::vector<String>& errors);

// The process-wide table the translation hook uses.
TranslationTable& TheTranslationTable();

// The hook: a text starting with "\" loses that character and stays
// untranslated; texts shorter than three characters stay as they are;
// afterwards "@A" becomes the name of the game's creator.
String TranslateForOutput(std::string_view text);

} // namespace qel
