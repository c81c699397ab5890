#pragma once
// The menu engine. Every list choice of the game is a Menu: a table of
// items with hot-keys, ids and optional value columns, drawn in a framed
// multi-column layout and answered with single keys. The sysop can override
// a menu's title, colours, column count, item texts and item colours through
// the resources "Menu.<name>.Title", ".Colors", ".Columns" and
// "Menu.<name>.<id>.Name" / ".Colors".
//
//     Menu menu("System", "System", {14, 8, 7, 15, 7, 8, 8, 7, 7, 7});
//     menu.AddItem("Status", '1', 1);
//     menu.AddItem("Quit", 'Q', 99);
//     menu.AddItem("", '0', 99);          // hidden: a hot-key, nothing drawn
//     int id = menu.Run(MenuDisplay::Full, 2);   // -1 for Escape / quit
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/text.h"
#include "terminal/color_pair.h"

namespace qel {

inline constexpr int kMenuMaxItems = 128;
inline constexpr int kMenuMaxValues = 5;
// Run's default id when Enter chooses nothing, and Run's result for Escape.
inline constexpr int kNoMenuDefault = -1;
inline constexpr int kMenuQuit = -1;

// A colour byte: foreground in the low four bits, background in the high.
using ColorByte = std::uint8_t;
ColorPair ColorFromByte(ColorByte byte);

// Menu colours: 0 title text, 1 frame lines and title brackets, 2 hot-key
// brackets, 3 hot-key letter and the "Enter=" hint (0 hides the hint), 4 item
// text, 5-9 value columns 1-5.
using MenuColors = std::array<ColorByte, 10>;
// Item colours: 0 hot-key brackets, 1 hot-key letter, 2 text, 3-7 value
// columns 1-5 (the menu's colours 2-9 when the item is added).
using MenuItemColors = std::array<ColorByte, 8>;

// A value shown in a column after an item's text: a text (which may be
// missing, drawn as one blank) or a number (a negative one drawn as "-").
struct MenuValue {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    std::optional<String> text;
    std::int64_t number = 0;
};

class MenuItem {
public:
    MenuItem(std::string menuName, String text, char hotKey, int id, const MenuItemColors& colors);

    const std::string& MenuName() const { return menuName_; }
    const String& Text() const { return text_; }
    // An item without text is hidden: its hot-key works, nothing is drawn.
    bool Hidden() const { return text_.empty(); }
    // Compared with the typed key after it is upper-cased; 0 for none.
    char HotKey() const { return hotKey_; }
    int Id() const { return id_; }

    MenuItemColors& Colors() { return colors_; }
    const MenuItemColors& Colors() const { return colors_; }

    // Both refuse (false) once the item holds five values.
    bool AddTextValue(std::optional<std::string_view> text);
    bool AddNumberValue(std::int64_t number);
    const std::vector<MenuValue>& Values() const { return values_; }

private:
    std::string menuName_;
    String text_;
    char hotKey_;
    int id_;
    MenuItemColors colors_;
    std::vector<MenuValue> values_;
};

// Runs before each "Which one?" prompt, for a status line or a prompt of
// the caller's own. A nonzero result still writes "Which one?  " after it.
using MenuPromptHook = std::function<int()>;

// Run draws the whole menu first, or only a one-line heading.
enum class MenuDisplay { Full, Heading };

class Menu {
public:
    // Reads the title and colour overrides of the menu's resources.
    Menu(std::string name, String title, const MenuColors& colors);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Adds an item with the menu's colours 2-9, then applies the item's name
    // and colour resources. nullptr (nothing added) once 128 items are held.
    MenuItem* AddItem(std::string_view text, char hotKey, int id);
    // The first item with that id.
    MenuItem* FindItem(int id);
    const MenuItem* FindItem(int id) const;
    // Applies "Menu.<name>.<id>.Colors" to an item again, for callers that
    // set an item's colours themselves after adding it.
    void ApplyItemColorResource(MenuItem& item) const;

    void SetPromptHook(MenuPromptHook hook) { promptHook_ = std::move(hook); }

    const std::string& Name() const { return name_; }
    const String& Title() const { return title_; }
    const MenuColors& Colors() const { return colors_; }
    int MaxColumns() const { return maxColumns_; }
    // Replaced by "Menu.<name>.Columns" when that is above 0 at each Run.
    void SetMaxColumns(int columns) { maxColumns_ = columns; }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const MenuItem& Item(int index) const { return *items_[static_cast<std::size_t>(index)]; }

    // Draws the framed menu on the caller stream.
    void Draw() const;
    // Runs the prompt hook; writes "Which one?  " when there is none or it
    // answered nonzero, then switches to the input colour. The hook's result,
    // 1 without a hook.
    int Prompt();
    // Shows the menu and reads keys until one chooses an item: its id, the
    // default for Enter (-1 when none is given), -1 for Escape and for "Q" or
    // "0" when no item has that hot-key.
    int Run(MenuDisplay display, int defaultId = kNoMenuDefault);

private:
    void DrawHeading() const;
    void ShowDefaultHint(int defaultId) const;
    const MenuItem* ItemForKey(char key) const;

    std::string name_;
    String title_;
    MenuColors colors_;
    int maxColumns_ = 1;
    std::vector<std::unique_ptr<MenuItem>> items_;
    MenuPromptHook promptHook_;
};

} // namespace qel
