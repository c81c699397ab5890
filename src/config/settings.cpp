/*
 * Builds resource keys and the Markdown settings document out of the rows in settings.h. A key
 * function fills the row's name pattern, looks up the default for that member or place, and lets
 * KeyWithDefault choose between number and text. SettingsDocument walks the same rows in order and
 * prints each with the default that ShownDefault words for a reader. Nothing is kept between
 * calls: a call builds a new key or a new text.
 */
#include "config/settings.h"

namespace qel {

namespace {

// The parts joined by ".", the key of a family member's variant.
std::string Joined(std::initializer_list<std::string_view> parts)
{
    std::string joined;
    for (std::string_view part : parts) {
        // The dot goes in only once something has been joined, so "System" and "Buy" give
        // "System.Buy" while a lone "Empire" stays as it is, the form in which kVariants spells
        // its members.
        if (!joined.empty())
            joined += '.';
        joined += part;
    }
    return joined;
}

// For Text and List rows `number` is ignored and the row's text becomes the default, so a variant
// can change only the default of YesNo, Number and Color rows.
ResourceKey KeyWithDefault(const SettingRow& row, std::string name, std::int64_t number)
{
    if (row.kind == SettingKind::Text || row.kind == SettingKind::List)
        return ResourceKey(std::move(name), std::string(row.text));
    return ResourceKey(std::move(name), number);
}

// The defaults of a family's members ("Number: 11, Bracket: 9"), or a
// place's own after the row's ("2; 4 in the empire choosers"); empty when
// the row has one default.
std::string VariantDefaults(const SettingRow& row)
{
    const bool family = row.name.find('<') != std::string_view::npos;
    std::string shown;
    for (const SettingVariant& v : kSettingVariants) {
        if (v.id != row.id)
            continue;
        if (family)
            shown += (shown.empty() ? "" : ", ") + std::string(v.variant) + ": " + std::to_string(v.number);
        else
            shown += std::to_string(row.number) + "; " + std::to_string(v.number) + " in the " + std::string(v.variant);
    }
    return shown;
}

// The row's own wording has to be tried first: Ansi holds -1, which the yes/no case below would
// print as "yes".
std::string ShownDefault(const SettingRow& row)
{
    if (!row.shownDefault.empty())
        return std::string(row.shownDefault);
    if (std::string shown = VariantDefaults(row); !shown.empty())
        return shown;
    switch (row.kind) {
    case SettingKind::YesNo:
        return row.number != 0 ? "yes" : "no";
    case SettingKind::Number:
    case SettingKind::Color:
        return std::to_string(row.number);
    case SettingKind::Text:
    case SettingKind::List:
        break;
    }
    return row.text.empty() ? "(empty)" : "\"" + std::string(row.text) + "\"";
}

// A table cell: a "|" would end it.
std::string Cell(std::string_view text)
{
    std::string cell;
    for (char c : text)
        cell += c == '|' ? std::string("\\|") : std::string(1, c);
    return cell;
}

constexpr std::string_view kIntroduction =
    "# Settings\n"
    "\n"
    "Every setting QEL reads. This file is what `qel --resources` prints\n"
    "(`make resources` writes it again from the program); a test fails when the\n"
    "two differ.\n"
    "\n"
    "A setting is a line of a resource file, its name and its value:\n"
    "\n"
    "    TimeOut 120\n"
    "    Serial.Device \"/dev/ttyUSB0\"\n"
    "    Local #t\n"
    "\n"
    "The first value found wins: the command-line switches (`-Name`, `-Name=no`,\n"
    "`-NOName`: yes or no only), `RESOURCE.<ext>` when a switch `-N<ext>` names a\n"
    "node extension, `RESOURCE.DAT`, `RESOURCE.DEF`, and last `resource.dat` in the\n"
    "flavour directory. Names are compared without regard to case. A yes or no\n"
    "is written `yes`, `no`, `on`, `off`, `#t`, `#f`, `1` or `0`. A name with a\n"
    "part in angle brackets stands for several: `Pirate<n>.Name` is\n"
    "`Pirate1.Name` to `Pirate9.Name`.\n";

} // namespace

std::string SettingName(Setting id, std::initializer_list<std::string_view> parts)
{
    const std::string_view pattern = Row(id).name;
    std::string name;
    auto part = parts.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern.find('>', i);
        // A "<" without a closing ">", or one left when the parts have run out, is copied as it
        // stands: MenuItemName with only "System" gives "Menu.System.<id>.Name". Surplus parts are
        // dropped.
        if (pattern[i] != '<' || close == std::string_view::npos || part == parts.end()) {
            name += pattern[i];
            continue;
        }
        name += *part++;
        // Leaves i on the ">", which the loop's own step then passes.
        i = close;
    }
    return name;
}

ResourceKey Resource(Setting id) { return KeyWithDefault(Row(id), std::string(Row(id).name), Row(id).number); }

ResourceKey Resource(Setting id, std::initializer_list<std::string_view> parts)
{
    // OutputColor with "Empire" gives the name Output.Empire.Color and the default 15.
    return KeyWithDefault(Row(id), SettingName(id, parts), VariantDefault(id, Joined(parts)));
}

ResourceKey ResourceAt(Setting id, std::string_view place)
{
    // The name is the same at every place, so one line in a resource file overrides all the
    // places' defaults together.
    return KeyWithDefault(Row(id), std::string(Row(id).name), VariantDefault(id, place));
}

ResourceKey ResourceOr(Setting id, std::int64_t current, std::initializer_list<std::string_view> parts)
{
    // Takes the number constructor whatever the row's kind, and the row's own default plays no
    // part.
    return ResourceKey(SettingName(id, parts), current);
}

std::string SettingsDocument()
{
    std::string text(kIntroduction);
    std::string_view group;
    for (const SettingRow& row : kSettings) {
        // `group` starts empty, so the first row opens a heading too.
        if (row.group != group) {
            group = row.group;
            text += "\n## " + std::string(group) + "\n\n| Resource | Default | Values | Meaning |\n|---|---|---|---|\n";
        }
        text += "| `" + Cell(row.name) + "` | " + Cell(ShownDefault(row)) + " | " + Cell(row.values) + " | " +
                Cell(row.meaning) + " |\n";
    }
    return text;
}

} // namespace qel
