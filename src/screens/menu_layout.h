#pragma once
// The column layout of a menu: how wide the item texts and the value
// columns are, how many items share a row, and how long the frame lines are.
#include <array>
#include <string_view>

#include "screens/menu.h"

namespace qel {

struct MenuLayout {
    int textWidth = 0;                                // widest item text, T
    std::array<int, kMenuMaxValues> valueWidths{};    // V(1) to V(5)
    int fullWidth = 0;                                // widest whole item, F
    int columns = 0;                                  // C; 0 for a menu without items
    int rows = 0;                                     // R
    int lineWidth = 0;                                // W, the frame lines
};

// The length of a text as it will be shown (after the translation hook).
int VisibleLength(std::string_view text);
// A title beginning with a backslash is shown without it, untranslated.
bool TitleIsLiteral(std::string_view title);
String ShownTitle(std::string_view title);

// The width a value claims in its column.
int MenuValueWidth(const MenuValue& value);

MenuLayout LayoutMenu(const Menu& menu);

} // namespace qel
