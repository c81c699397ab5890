/*
 * Builds menus and their items and lays the sysop's overrides over the program's defaults. The
 * constructor settles the menu's title and colours first, because AddItem copies those colours
 * into the new item before it applies the item's own. The menu owns its items and gives out plain
 * pointers to them.
 */
#include "screens/menu.h"

#include <cstdlib>
#include <new>

#include "config/resource.h"
#include "config/settings.h"
#include "terminal/caller.h"
#include "terminal/system_log_line.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

// The numbers of a colour list resource: a list's items, or the value
// itself when it is a single item.
template <std::size_t N>
void ApplyColorList(ResourceKey resource, std::array<ColorByte, N>& colors)
{
    if (!resource.IsDefined())
        return;
    const ResourceItem& value = resource.AsList();
    const bool isList = value.kind == ResourceItem::Kind::List;
    const std::size_t count = isList ? value.items.size() : 1;
    // Entries past the end of the array are dropped, and a short list or an entry that is no
    // number leaves the colours in those places as they were.
    for (std::size_t i = 0; i < N && i < count; ++i) {
        const ResourceItem& item = isList ? value.items[i] : value;
        if (item.kind == ResourceItem::Kind::Number)
            colors[i] = static_cast<ColorByte>(item.number);
    }
}

// A text override: defined, and with a value whose number is 0.
std::optional<String> TextResource(ResourceKey resource)
{
    if (!resource.IsDefined() || resource.AsInt() != 0)
        return std::nullopt;
    return resource.AsText();
}

// "Menu.<name>.<id>.Name" or ".Colors".
ResourceKey ItemResource(Setting field, const std::string& menuName, int id)
{
    return Resource(field, {menuName, std::to_string(id)});
}

[[noreturn]] void ItemAllocationFailed(std::string_view text)
{
    AppendSystemLogLine("Out of memory allocating item '" + std::string(text) + "'.");
    Caller() << "Error in II - please look at SYSOP.LOG for details.";
    std::exit(1);
}

} // namespace

ColorPair ColorFromByte(ColorByte byte)
{
    // Bit 7 is masked off: 0x1F and 0x9F both give foreground 15 on background 1.
    return ColorPair(byte & 0x0F, (byte >> 4) & 0x07);
}

MenuItem::MenuItem(std::string menuName, String text, char hotKey, int id,
                   const MenuItemColors& colors)
    : menuName_(std::move(menuName)), text_(std::move(text)), hotKey_(hotKey), id_(id), colors_(colors)
{
}

bool MenuItem::AddTextValue(std::optional<std::string_view> text)
{
    if (values_.size() >= kMenuMaxValues)
        return false;
    // A missing text still takes up a value, so the ones after it keep their columns.
    MenuValue value;
    if (text)
        value.text = String(*text);
    values_.push_back(std::move(value));
    return true;
}

bool MenuItem::AddNumberValue(std::int64_t number)
{
    if (values_.size() >= kMenuMaxValues)
        return false;
    values_.push_back(MenuValue{MenuValue::Kind::Number, std::nullopt, number});
    return true;
}

Menu::Menu(std::string name, String title, const MenuColors& colors)
    : name_(std::move(name)), title_(std::move(title)), colors_(colors)
{
    if (auto override = TextResource(Resource(Setting::MenuTitle, {name_})))
        title_ = std::move(*override);
    ApplyColorList(Resource(Setting::MenuColors, {name_}), colors_);
    items_.reserve(kMenuMaxItems);
}

Menu::~Menu() = default;

MenuItem* Menu::AddItem(std::string_view text, char hotKey, int id)
{
    if (items_.size() >= kMenuMaxItems)
        return nullptr;
    String label(text);
    if (auto override = TextResource(ItemResource(Setting::MenuItemName, name_, id)))
        label = std::move(*override);
    MenuItemColors colors;
    // Menu colours 2 to 9 fill item colours 0 to 7 exactly, so the text colour moves from place 4
    // to place 2.
    std::copy(colors_.begin() + 2, colors_.end(), colors.begin());
    // With nothrow, a failed allocation of the item gives a null pointer. The label is copied, not
    // moved, because the failure message still needs it.
    std::unique_ptr<MenuItem> item(new (std::nothrow) MenuItem(name_, label, hotKey, id, colors));
    if (!item)
        ItemAllocationFailed(label);
    ApplyItemColorResource(*item);
    items_.push_back(std::move(item));
    // The pointer stays good as items_ grows, since the item itself does not move; it ends with
    // the menu.
    return items_.back().get();
}

void Menu::ApplyItemColorResource(MenuItem& item) const
{
    ApplyColorList(ItemResource(Setting::MenuItemColors, name_, item.Id()), item.Colors());
}

MenuItem* Menu::FindItem(int id)
{
    // Ids may repeat, as when a hidden item gives a choice a second hot-key; the one added first
    // is found.
    for (auto& item : items_)
        if (item->Id() == id)
            return item.get();
    return nullptr;
}

const MenuItem* Menu::FindItem(int id) const
{
    return const_cast<Menu*>(this)->FindItem(id);
}

} // namespace qel
