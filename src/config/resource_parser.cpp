#include "config/resource_parser.h"

namespace qel {

namespace {

bool IsSpecial(unsigned char c)
{
    return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}' || c == '\'' ||
           c == '"';
}

// Bytes 128-254 join the neighbouring symbol, so the tokenizer always moves on.
bool IsSymbolByte(unsigned char c) { return c > 32 && c != 127 && !IsSpecial(c); }

bool IsNumberText(std::string_view s)
{
    if (s.empty())
        return false;
    std::size_t first = 0;
    if (s[0] == '+' || s[0] == '-') {
        if (s.size() < 2)
            return false;
        first = 1;
    } else if (!IsDigit(static_cast<unsigned char>(s[0]))) {
        return false;
    }
    for (std::size_t i = first; i < s.size(); ++i)
        if (!IsDigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

std::int64_t DecimalValue(std::string_view s)
{
    bool negative = !s.empty() && s[0] == '-';
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (value > (INT64_MAX - 9) / 10)
            break; // saturate rather than overflow
        value = value * 10 + (s[i] - '0');
    }
    return negative ? -value : value;
}

char Unescape(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 'b': return '\b';
    case 't': return '\t';
    case 'e': return 27;
    case 'a': return 7;
    case 'v': return 11;
    case 'r': return '\r';
    default: return c;
    }
}

// Lists nest by recursion; a deeper opening bracket is an error, so that a
// line of brackets cannot exhaust the stack.
constexpr int kMaxListDepth = 32;

class ItemReader {
public:
    explicit ItemReader(std::string_view line) : line_(line) {}

    // Reads items until the line ends, an error, or (inside a list) a
    // closing bracket. Returns false when an error ended the line.
    bool ReadItems(std::vector<ResourceItem>& out, bool inList)
    {
        for (;;) {
            SkipSpaces();
            if (pos_ >= line_.size())
                return true;
            unsigned char c = static_cast<unsigned char>(line_[pos_]);
            if (c == ')' || c == ']' || c == '}') {
                ++pos_;
                return inList; // a stray closing bracket is an error
            }
            ResourceItem item;
            if (!ReadItem(item))
                return false;
            out.push_back(std::move(item));
        }
    }

private:
    // Lines from the resource files arrive with tabs already turned into
    // spaces; the translation file's lines arrive as they are, so a tab
    // separates items here too.
    void SkipSpaces()
    {
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
            ++pos_;
    }

    String ReadSymbolText()
    {
        std::size_t start = pos_;
        while (pos_ < line_.size() && IsSymbolByte(static_cast<unsigned char>(line_[pos_])))
            ++pos_;
        return String(line_.substr(start, pos_ - start));
    }

    bool ReadItem(ResourceItem& item)
    {
        unsigned char c = static_cast<unsigned char>(line_[pos_]);
        if (c == '(' || c == '[' || c == '{') {
            if (depth_ == kMaxListDepth)
                return false;
            ++pos_;
            item.kind = ResourceItem::Kind::List;
            ++depth_;
            bool ok = ReadItems(item.items, true);
            --depth_;
            return ok;
        }
        if (c == '"')
            return ReadString(item);
        if (c == '\'') {
            ++pos_;
            if (pos_ >= line_.size() || !IsSymbolByte(static_cast<unsigned char>(line_[pos_])))
                return false;
            item.kind = ResourceItem::Kind::Quoted;
            item.text = ReadSymbolText();
            return true;
        }
        if (c == '#')
            return ReadYesNo(item);
        // Any other control byte (or DEL) starts no item: it ends the line's
        // items as an error does, rather than being read as an empty symbol
        // over and over.
        if (!IsSymbolByte(c))
            return false;
        item.text = ReadSymbolText();
        if (IsNumberText(item.text)) {
            item.kind = ResourceItem::Kind::Number;
            item.number = DecimalValue(item.text);
        } else {
            item.kind = ResourceItem::Kind::Symbol;
        }
        return true;
    }

    bool ReadString(ResourceItem& item)
    {
        ++pos_;
        item.kind = ResourceItem::Kind::Text;
        while (pos_ < line_.size()) {
            char c = line_[pos_++];
            if (c == '"')
                return true;
            if (c == '~') {
                if (pos_ >= line_.size())
                    return false;
                item.text.push_back(Unescape(line_[pos_++]));
            } else {
                item.text.push_back(c);
            }
        }
        return false; // the string ran to the end of the line
    }

    bool ReadYesNo(ResourceItem& item)
    {
        char next = pos_ + 1 < line_.size() ? line_[pos_ + 1] : '\0';
        if (next != 't' && next != 'T' && next != 'f' && next != 'F')
            return false;
        item.kind = ResourceItem::Kind::YesNo;
        item.number = (next == 't' || next == 'T') ? 1 : 0;
        pos_ += 2;
        // "#true" and "#false" read as their first letter.
        while (pos_ < line_.size() && IsSymbolByte(static_cast<unsigned char>(line_[pos_])))
            ++pos_;
        return true;
    }

    std::string_view line_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

bool IsComment(std::string_view line)
{
    return line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '%';
}

} // namespace

std::vector<String> ResourceLines(std::string_view text)
{
    std::vector<String> lines;
    String line;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n' || c == '\r') {
            if (EqualsIgnoreCase(line, "#EOF"))
                return lines;
            lines.push_back(line);
            line.clear();
        } else if (c == '\t') {
            line.push_back(' ');
        } else if (c == '\b') {
            if (!line.empty())
                line.pop_back();
        } else if (c >= 32 && c <= 254 && c != 127) {
            line.push_back(ch);
        }
    }
    return lines; // an unfinished last line is not used
}

std::vector<ResourceItem> ParseResourceItems(std::string_view line)
{
    std::vector<ResourceItem> items;
    ItemReader(line).ReadItems(items, false);
    return items;
}

std::vector<ResourceDefinition> ParseResourceText(std::string_view text)
{
    std::vector<ResourceDefinition> definitions;
    for (const String& line : ResourceLines(text)) {
        if (IsComment(line))
            continue;
        std::vector<ResourceItem> items = ParseResourceItems(line);
        if (items.empty() || items[0].kind != ResourceItem::Kind::Symbol)
            continue;
        ResourceDefinition definition;
        definition.name = items[0].text;
        definition.items.assign(std::make_move_iterator(items.begin() + 1),
                                std::make_move_iterator(items.end()));
        definitions.push_back(std::move(definition));
    }
    return definitions;
}

} // namespace qel
