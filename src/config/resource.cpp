/*
 * Settles the value of a named setting from three sources in falling rank: a command-line switch,
 * the definitions read from resource files or text, and the default held by the key. The first
 * lookup or extra load reads the standard files into one process-wide dictionary, which also holds
 * the command line. The arguments must therefore be set before that, since they choose the node's
 * file. Each key resolves once and keeps its result, so later changes to the dictionary reach only
 * keys not yet read. Nothing here locks the shared dictionary.
 */
#include "config/resource.h"

#include <unordered_map>

#include "config/resource_parser.h"
#include "platform/files.h"

namespace qel {

namespace {

struct Dictionary {
    bool loaded = false;
    std::vector<std::string> arguments;
    // Resource files that were refused, with why ("RESOURCE.DAT is not a
    // regular file."), told once the system log can be written.
    std::vector<std::string> refusedFiles;
    // Upper-cased name -> value; the first definition of a name is kept.
    std::unordered_map<String, std::vector<ResourceItem>> values;
};

Dictionary& Dict()
{
    static Dictionary dictionary;
    return dictionary;
}

void AddDefinitions(std::string_view text)
{
    // try_emplace leaves an existing entry alone, so the order in which texts are added decides
    // which definition holds.
    for (ResourceDefinition& d : ParseResourceText(text))
        Dict().values.try_emplace(ToUpper(d.name), std::move(d.items));
}

bool LoadFile(const std::string& path)
{
    std::string text;
    const std::string found = FindNoCase(path);
    FileError error = ReadWholeFile(found, text, kTextFileLimit);
    if (std::string line = RefusalLine(found, error, kTextFileLimit); !line.empty())
        Dict().refusedFiles.push_back(line);
    if (error != FileError::None)
        return false;
    AddDefinitions(text);
    return true;
}

void EnsureLoaded()
{
    Dictionary& d = Dict();
    if (d.loaded)
        return;
    // Set before reading, so files that are missing or refused are not tried again until
    // ResetResources.
    d.loaded = true;
    // The node's file goes first because first definitions win: with "-N2", a name in RESOURCE.2
    // beats the same name in RESOURCE.DAT, which in turn beats RESOURCE.DEF.
    std::string extension = NodeExtension();
    if (!extension.empty())
        LoadFile("RESOURCE." + extension);
    LoadFile("RESOURCE.DAT");
    LoadFile("RESOURCE.DEF");
}

// What the value after a switch's "=" says: 1 yes, 0 no, -1 neither. A
// switch cannot carry a number or a text.
int SwitchValue(std::string_view value)
{
    static constexpr std::string_view kYes[] = {"1", "y", "yes", "t", "true", "on"};
    static constexpr std::string_view kNo[] = {"0", "n", "no", "f", "false", "off"};
    for (std::string_view word : kYes)
        if (EqualsIgnoreCase(value, word))
            return 1;
    for (std::string_view word : kNo)
        if (EqualsIgnoreCase(value, word))
            return 0;
    return -1;
}

// The switch's text after its "-" or "/"; empty for any other argument.
std::string_view SwitchBody(const std::string& argument)
{
    if (!IsSwitchArgument(argument))
        return {};
    return std::string_view(argument).substr(1);
}

// The override a switch gives the named resource: 1, 0, or none (-1). A
// value other than yes or no leaves the resource unset.
int SwitchOverride(const std::string& argument, const std::string& name)
{
    std::string_view body = SwitchBody(argument);
    if (body.empty())
        return -1;
    auto equals = body.find('=');
    // Without "=", equals is npos and substr takes the whole body as the key.
    std::string_view key = body.substr(0, equals);
    if (EqualsIgnoreCase(key, name))
        return equals == std::string_view::npos ? 1 : SwitchValue(body.substr(equals + 1));
    // The "NO" form is compared with the whole body: "-NoColor" gives Color 0, but "-NoColor=1"
    // matches nothing here. The plain name is tried first, so a resource whose own name starts
    // with "No" can still be switched on.
    if (body.size() > 2 && EqualsIgnoreCase(body.substr(0, 2), "NO") &&
        EqualsIgnoreCase(body.substr(2), name))
        return 0;
    return -1;
}

ResourceItem NumberItem(std::int64_t value)
{
    ResourceItem item;
    item.kind = ResourceItem::Kind::Number;
    item.number = value;
    item.text = NumberToText(value);
    return item;
}

ResourceItem ValueOf(std::vector<ResourceItem> items)
{
    // A single item stands as itself; none or several become a list, and an empty list later reads
    // as 0, empty text or false.
    if (items.size() == 1)
        return std::move(items[0]);
    ResourceItem list;
    list.kind = ResourceItem::Kind::List;
    list.items = std::move(items);
    return list;
}

// A list stands for its first item; a list inside a list stands for nothing.
const ResourceItem* Leading(const ResourceItem& value)
{
    if (value.kind != ResourceItem::Kind::List)
        return &value;
    if (value.items.empty() || value.items[0].kind == ResourceItem::Kind::List)
        return nullptr;
    return &value.items[0];
}

std::int64_t LeadingDigitsValue(std::string_view text)
{
    std::int64_t value = 0;
    for (char c : text) {
        // Stops at the first non-digit, so "30 min" gives 30 and "min" gives 0. The limit is
        // tested before multiplying, so value * 10 + 9 cannot overflow; digits past it are
        // dropped.
        if (!IsDigit(static_cast<unsigned char>(c)) || value > (INT64_MAX - 9) / 10)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

bool IsSwitchArgument(std::string_view argument)
{
    if (argument.empty())
        return false;
    // Only a second "/" marks a path, so a one-part path such as "/tmp" counts as a switch.
    if (argument[0] == '/')
        return argument.find('/', 1) == std::string_view::npos;
    return argument[0] == '-';
}

void SetCommandLine(std::vector<std::string> arguments) { Dict().arguments = std::move(arguments); }

const std::vector<std::string>& CommandLine() { return Dict().arguments; }

std::string NodeExtension()
{
    std::string extension;
    // The last matching switch wins, and at most three characters are taken: "-N1234" gives "123".
    for (const std::string& argument : Dict().arguments)
        if (IsSwitchArgument(argument) && argument.size() > 2 && (argument[1] == 'N' || argument[1] == 'n'))
            extension = argument.substr(2, 3);
    return extension;
}

const std::vector<std::string>& RefusedResourceFiles() { return Dict().refusedFiles; }

std::vector<RefusedSwitch> RefusedSwitches()
{
    std::vector<RefusedSwitch> refused;
    for (const std::string& argument : Dict().arguments) {
        std::string_view body = SwitchBody(argument);
        const auto equals = body.find('=');
        // "--" starts an option of the program's own, not a resource.
        if (equals == std::string_view::npos || body.front() == '-' || SwitchValue(body.substr(equals + 1)) >= 0)
            continue;
        refused.push_back({argument, std::string(body.substr(0, equals))});
    }
    return refused;
}

bool LoadResourceFile(const std::string& path)
{
    // The standard files are loaded first so that their definitions keep precedence over this
    // file's.
    EnsureLoaded();
    return LoadFile(path);
}

void LoadResourceText(std::string_view text)
{
    EnsureLoaded();
    AddDefinitions(text);
}

void ResetResources()
{
    Dict() = Dictionary{};
}

ResourceKey::ResourceKey(std::string name, std::string textDefault) : name_(std::move(name))
{
    default_.kind = ResourceItem::Kind::Text;
    // Must run before the next line moves textDefault away.
    default_.number = LeadingDigitsValue(textDefault);
    default_.text = std::move(textDefault);
}

ResourceKey::ResourceKey(std::string name, const char* textDefault)
    : ResourceKey(std::move(name), std::string(textDefault ? textDefault : ""))
{
}

ResourceKey::ResourceKey(std::string name, std::int64_t numberDefault)
    : name_(std::move(name)), default_(NumberItem(numberDefault))
{
}

void ResourceKey::Resolve()
{
    if (resolved_)
        return;
    resolved_ = true;
    EnsureLoaded();
    int override = -1;
    for (const std::string& argument : Dict().arguments) {
        int found = SwitchOverride(argument, name_);
        // The last switch that says yes or no wins: "-Color -NoColor" gives 0. A refused value
        // such as "-Color=30" returns -1 and leaves an earlier override standing.
        if (found >= 0)
            override = found;
    }
    if (override >= 0) {
        value_ = NumberItem(override);
        fromDefault_ = false;
        return;
    }
    // Names are stored in upper case, so the lookup must fold the same way.
    auto it = Dict().values.find(ToUpper(name_));
    if (it != Dict().values.end()) {
        // ValueOf takes its list by value, so it moves from a copy and the dictionary stays whole
        // for other keys of the same name.
        value_ = ValueOf(it->second);
        fromDefault_ = false;
        return;
    }
    value_ = default_;
}

std::int64_t ResourceKey::AsInt()
{
    Resolve();
    const ResourceItem* item = Leading(value_);
    return item ? item->number : 0;
}

String ResourceKey::AsText()
{
    Resolve();
    const ResourceItem* item = Leading(value_);
    return item ? item->text : String();
}

bool ResourceKey::AsBool()
{
    Resolve();
    const ResourceItem* item = Leading(value_);
    if (!item)
        return false;
    switch (item->kind) {
    case ResourceItem::Kind::Number:
    case ResourceItem::Kind::YesNo:
        return item->number != 0;
    default:
        // A text default of "5 min" is true through its number 5; "0" falls through to the words
        // and is false.
        if (item->number != 0)
            return true; // a text default with leading digits
        return EqualsIgnoreCase(item->text, "true") || EqualsIgnoreCase(item->text, "t") ||
               EqualsIgnoreCase(item->text, "on") || EqualsIgnoreCase(item->text, "yes");
    }
}

const ResourceItem& ResourceKey::AsList()
{
    Resolve();
    // The reference points into this key and must not outlive it.
    return value_;
}

bool ResourceKey::IsDefined()
{
    Resolve();
    return !fromDefault_;
}

} // namespace qel
