/*
 * Rewords output text through a table of from/to pieces. ParseTranslationText builds such a table
 * from file text and carries on past bad lines, describing each in `errors`. TheTranslationTable
 * holds the shared table, which starts empty, and TranslateForOutput runs a string through it
 * before putting in the creator's name.
 */
#include "config/translation.h"

#include "config/resource.h"
#include "config/resource_parser.h"
#include "config/text.h"

namespace qel {

namespace {

constexpr std::string_view kCreatorMark = "@A";
constexpr std::string_view kCreatorName = "Orlin Vask";

// Numbers count as single values and keep their text as written, so 007 is matched as "007".
bool IsSingleValue(const ResourceItem& item) { return item.kind != ResourceItem::Kind::List; }

void ReplaceAll(String& text, std::string_view what, std::string_view with)
{
    std::size_t at = 0;
    while ((at = text.find(what, at)) != String::npos) {
        text.replace(at, what.size(), with);
        // Moves past the inserted text, so a replacement that contains the searched text cannot
        // make the loop endless.
        at += with.size();
    }
}

} // namespace

void TranslationTable::Clear()
{
    for (auto& bucket : buckets_)
        bucket.clear();
    count_ = 0;
}

void TranslationTable::Add(String from, String to)
{
    // An empty text to look for would match everywhere and never move on.
    if (from.empty())
        return;
    // The cast keeps bytes 128-255 within the 256 buckets where char is signed.
    buckets_[static_cast<unsigned char>(from[0])].emplace_back(std::move(from), std::move(to));
    ++count_;
}

String TranslationTable::Translate(std::string_view text) const
{
    String out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool applied = false;
        // The first match in file order wins, not the longest: with "ab" listed before "abc", the
        // "abc" entry is never reached. Replaced text is not scanned again, so entries a to b and
        // b to a turn "ab" into "ba".
        for (const auto& [from, to] : buckets_[static_cast<unsigned char>(text[i])]) {
            if (text.substr(i, from.size()) == from) {
                out += to;
                i += from.size();
                applied = true;
                break;
            }
        }
        if (!applied)
            out += text[i++];
    }
    return out;
}

TranslationTable ParseTranslationText(std::string_view text, std::vector<String>& errors)
{
    TranslationTable table;
    int count = 0;
    for (std::string_view line : TextLines(text)) {
        if (line.empty() || line[0] == ';')
            continue;
        // Only entry lines are counted, so the number in a message leaves out blank and ';' lines.
        ++count;
        std::vector<ResourceItem> items = ParseResourceItems(line);
        String prefix = "Error in translation file:  line " + NumberToText(count);
        // The parser keeps the items it read before an error, so an unclosed second string leaves
        // one item and is reported here.
        if (items.size() != 2)
            errors.push_back(prefix + " does not have two items on it.\n");
        else if (!IsSingleValue(items[0]) || !IsSingleValue(items[1]))
            errors.push_back(prefix + " needs to have two strings.\n");
        else
            table.Add(items[0].text, items[1].text);
    }
    return table;
}

TranslationTable& TheTranslationTable()
{
    // Process lifetime: text written by exit handlers is still translated.
    static auto* table = new TranslationTable;
    return *table;
}

String TranslateForOutput(std::string_view text)
{
    // Checked first, so the creator mark is left alone too: "\@A" comes out as "@A".
    if (!text.empty() && text[0] == '\\')
        return String(text.substr(1));
    if (text.size() < 3)
        return String(text);
    String out = TheTranslationTable().Translate(text);
    // Runs after the table, so a mark brought in by a translation is replaced as well.
    ReplaceAll(out, kCreatorMark, kCreatorName);
    return out;
}

} // namespace qel
