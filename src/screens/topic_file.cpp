#include "screens/topic_file.h"

#include <algorithm>

namespace qel {
namespace {

// Directive lines are read up to "#" and 78 more characters, body lines up
// to 255; the rest of a longer line is dropped.
constexpr std::size_t kDirectiveLength = 79;
constexpr std::size_t kBodyLength = 255;

// Hands out the lines of a text file as the text file reader sees them:
// LF or CR LF ends a line, a tab is a blank, bytes outside 32-254 and 127
// are dropped.
class LineReader {
public:
    explicit LineReader(std::string_view contents) : rest_(contents) {}

    bool AtEnd() const { return rest_.empty(); }

    String Next(std::size_t maxLength)
    {
        const std::size_t end = rest_.find('\n');
        std::string_view raw = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        String line;
        for (char c : raw) {
            if (line.size() >= maxLength)
                break;
            const auto byte = static_cast<unsigned char>(c);
            if (byte == '\t')
                line += ' ';
            else if (byte >= 32 && byte <= 254 && byte != 127)
                line += c;
        }
        return line;
    }

    // The first character of the next line after filtering, without
    // consuming it ('\0' for an empty line).
    char PeekFirst() const
    {
        for (char c : rest_) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == '\n')
                return '\0';
            if (byte == '\t')
                return ' ';
            if (byte >= 32 && byte <= 254 && byte != 127)
                return c;
        }
        return '\0';
    }

private:
    std::string_view rest_;
};

bool StartsWithWord(std::string_view line, std::string_view word)
{
    return line.size() >= word.size() && EqualsIgnoreCase(line.substr(0, word.size()), word);
}

// The key of a "#key " line, or nothing for any other line.
bool KeyOfLine(std::string_view line, std::string_view& key)
{
    constexpr std::string_view kKey = "#key ";
    if (!StartsWithWord(line, kKey))
        return false;
    key = line.substr(kKey.size());
    while (!key.empty() && key.front() == ' ')
        key.remove_prefix(1);
    return true;
}

// One body line as it is written: backslash-n is a line feed, a backslash
// that ends the line is dropped, anything else stays.
void AppendBodyLine(std::string_view line, String& body)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            body += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == 'n') {
            body += '\n';
            ++i;
        } else if (i + 1 < line.size()) {
            body += '\\';
        }
    }
}

String ReadBody(LineReader& reader)
{
    String body;
    while (!reader.AtEnd()) {
        const String line = reader.Next(kBodyLength);
        if (StartsWithWord(line, "#end"))
            break;
        AppendBodyLine(line, body);
    }
    return body;
}

// The next directive line ("#" first), skipping the lines between; false at
// the end of the file or at "#EOF".
bool NextDirective(LineReader& reader, String& line)
{
    while (!reader.AtEnd()) {
        if (reader.PeekFirst() != '#') {
            reader.Next(0);
            continue;
        }
        line = reader.Next(kDirectiveLength);
        return !StartsWithWord(line, "#EOF");
    }
    return false;
}

} // namespace

std::vector<String> TopicBodies(std::string_view contents, std::string_view key)
{
    std::vector<String> bodies;
    LineReader reader(contents);
    String line;
    while (NextDirective(reader, line)) {
        std::string_view lineKey;
        if (KeyOfLine(line, lineKey) && EqualsIgnoreCase(lineKey, key))
            bodies.push_back(ReadBody(reader));
    }
    return bodies;
}

void CollectTopicNames(std::string_view contents, std::string_view group,
                       std::vector<String>& names)
{
    const String prefix = String("#key ") + String(group) + "-";
    LineReader reader(contents);
    String line;
    while (NextDirective(reader, line)) {
        if (!StartsWithWord(line, prefix))
            continue;
        const String name = line.substr(prefix.size());
        const bool listed = std::any_of(names.begin(), names.end(), [&](const String& known) {
            return EqualsIgnoreCase(known, name);
        });
        if (!listed)
            names.insert(names.begin(), name);
    }
}

} // namespace qel
