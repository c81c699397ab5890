// Compiling the sysop's research list into the advance records.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>
#include <system_error>

#include "config/resource_parser.h"
#include "config/text.h"
#include "empire/research.h"
#include "platform/files.h"
#include "storage/record_file.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr ColorPair kCompileColor{3};
constexpr int kItems = 5;

using Kind = ResourceItem::Kind;

// An unknown name gives no value, which ParseAdvanceLine turns into its duration error.
std::optional<AdvanceDuration> DurationNamed(std::string_view name)
{
    if (EqualsIgnoreCase(name, "permanent"))
        return AdvanceDuration::Permanent;
    if (EqualsIgnoreCase(name, "temporary"))
        return AdvanceDuration::Temporary;
    if (EqualsIgnoreCase(name, "menu"))
        return AdvanceDuration::Menu;
    return std::nullopt;
}

// The index of the matching name is the planet type stored in the record; -1 means that no name
// matched.
int PlanetTypeNamed(std::string_view name)
{
    for (int t = 0; t < kPlanetTypes; ++t) {
        if (EqualsIgnoreCase(name, PlanetName(t)))
            return t;
    }
    return -1;
}

bool IsString(const ResourceItem& item) { return item.kind == Kind::Text || item.kind == Kind::Quoted; }

// Needs five items, since it indexes them without checking; ParseAdvanceLine tests the count
// first. The first wrong item decides the message, and an empty result means that all five kinds
// fit.
std::string_view KindError(const std::vector<ResourceItem>& items)
{
    if (items[0].kind != Kind::Symbol)
        return ":  item 1 should be a name.";
    if (items[1].kind != Kind::Symbol)
        return ":  item 2 should be a name.";
    if (items[2].kind != Kind::Number)
        return ":  item 3 should be a number.";
    if (items[3].kind != Kind::Number)
        return ":  item 4 should be a number.";
    if (!IsString(items[4]))
        return ":  item 5 should be a string.";
    return {};
}

// A number too large for the record field stops at the limit instead of wrapping: 3000000000
// becomes 2147483647.
std::int32_t Number32(const ResourceItem& item)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(item.number, INT32_MIN, INT32_MAX));
}

// The later of the file's modification time and the oldest time for a
// missing file.
std::filesystem::file_time_type FileTime(const std::string& path)
{
    // The error code form reports a missing file without throwing. With the minimum as its time, a
    // missing list is never newer than the records, while missing records are older than any list
    // with a real date.
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    return error ? std::filesystem::file_time_type::min() : time;
}


bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Writes the records into a file beside the compiled one, which then
// replaces it whole: a cut-off compile never leaves a short list that is
// newer than the text.
int WriteAdvances(const std::vector<std::string_view>& lines, LocalStream& local)
{
    const std::string temporary = std::string(kResearchDataPath) + ".$$$";
    RecordFile file;
    if (!file.Open(temporary, Advance::kRecordSize, OpenMode::FreshTemporary))
        return 0;
    int written = 0;
    // n also counts blank lines, so the number in an error message matches the line in the sysop's
    // text.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (IsBlank(lines[n]))
            continue;
        AdvanceLine parsed = ParseAdvanceLine(lines[n]);
        if (!parsed.advance) {
            local << "Error on line " << static_cast<std::int64_t>(n + 1) << parsed.error << '\n';
            continue;
        }
        parsed.advance->advanceNumber = static_cast<std::int16_t>(written);
        const Advance::Bytes bytes = parsed.advance->Encoded();
        if (!file.Write(written, bytes.data()))
            break;
        ++written;
    }
    // The data is synced and the file closed before the rename, so the final name is not given to
    // records that are still waiting to be written.
    const bool synced = file.Sync();
    file.Close();
    std::error_code error;
    if (synced)
        std::filesystem::rename(temporary, kResearchDataPath, error);
    // If the sync or the rename fails, the temporary file is removed and the earlier records stay
    // in use.
    if (!synced || error) {
        (void)RemoveFile(temporary);
        return 0;
    }
    return written;
}

} // namespace

// The items are planet type, duration, amount, cost per planet and text, in that order; the record
// stores the cost before the amount. The checks run from the item count to the kinds and then the
// names, and the first failure is the one reported.
AdvanceLine ParseAdvanceLine(std::string_view line)
{
    const std::vector<ResourceItem> items = ParseResourceItems(line);
    if (items.size() != kItems)
        return {std::nullopt, ":  5 items needed."};
    if (std::string_view error = KindError(items); !error.empty())
        return {std::nullopt, error};
    const std::optional<AdvanceDuration> duration = DurationNamed(items[1].text);
    if (!duration)
        return {std::nullopt, ":  duration must be 'temporary' or 'permanent'."};
    const int type = PlanetTypeNamed(items[0].text);
    if (type < 0)
        return {std::nullopt, ":  planet type not found."};
    Advance advance;
    advance.planetType = static_cast<std::int16_t>(type);
    advance.duration = *duration;
    advance.amount = Number32(items[2]);
    advance.costPerPlanet = Number32(items[3]);
    // Cut to 239 characters, the same limit Encoded applies, so the parsed advance equals what is
    // later read back.
    advance.text = items[4].text.substr(0, Advance::kTextSize - 1);
    return {advance, {}};
}

int CompileResearchList()
{
    const std::string list = FindNoCase(kResearchListPath);
    // Equal times count as up to date, so only a strictly newer list is compiled.
    if (FileTime(list) <= FileTime(kResearchDataPath))
        return 0;
    LocalStream& local = Local();
    local << kCompileColor << "Recompiling " << kResearchListPath << " to " << kResearchDataPath << "..."
          << NormalColor << '\n';
    // WriteAdvances works on views of the lines, so this string has to outlive that call.
    std::string text;
    (void)ReadSysopFile(list, text, kTextFileLimit);
    const int written = WriteAdvances(TextLines(text), local);
    // Without this, AdvanceCount would go on returning a count cached before the records were
    // replaced.
    ForgetAdvanceCount();
    Caller() << '\n';
    return written;
}

} // namespace qel
