#pragma once
// The sysop's pick list: texts drawn one per row in a text window of the
// local console, with a highlighted bar that the arrow and page keys move.
// Enter chooses, Esc gives up. The list draws through a small window
// interface and reads keys from a key source, so it is pure code; the local
// console's window and keyboard are in terminal/local_pick_window.h.
#include <functional>
#include <string_view>

#include "config/text.h"
#include "terminal/color_pair.h"

namespace qel {

// PC key codes of the extended keys the list moves with.
inline constexpr int kUpKey = 72 * 256;
inline constexpr int kPageUpKey = 73 * 256;
inline constexpr int kDownKey = 80 * 256;
inline constexpr int kPageDownKey = 81 * 256;

// Code-page-437 arrows shown at the right edge when more items lie beyond
// the top or bottom row.
inline constexpr char kUpArrow = 24;
inline constexpr char kDownArrow = 25;

// The text window a list is drawn in. Rows count from 0 at its top row,
// columns from 1 at its left edge.
class PickWindow {
public:
    virtual ~PickWindow() = default;
    virtual int Rows() const = 0;
    virtual int Columns() const = 0;
    // `text` from column 1 of `row`, cut at the right edge, the rest of the
    // row filled with spaces, all in `color`.
    virtual void DrawRow(int row, std::string_view text, ColorPair color) = 0;
    virtual void DrawChar(int row, int column, char c, ColorPair color) = 0;
    // Scrolling by one row: a blank row comes in at the top and the bottom
    // row is lost, or the top row goes and a blank row comes in at the
    // bottom.
    virtual void InsertTopRow() = 0;
    virtual void DeleteTopRow() = 0;
    virtual void ShowCursor(bool shown) = 0;
};

// Waits for the next key (a character, or an extended key's scan code
// times 256); 0 when no key can ever come.
using PickKeySource = std::function<int()>;
// May change a key, or clear it (0) so that the next key is read.
using PickKeyFilter = std::function<int(int key)>;

// The 1-based number of the chosen item; 0 when Esc was pressed, the list
// is empty, the window has no rows, or no key can come.
int ShowPickList(const StringList& items, ColorPair normal, ColorPair highlight, PickWindow& window,
                 const PickKeySource& keys, const PickKeyFilter& filter = {});

} // namespace qel
