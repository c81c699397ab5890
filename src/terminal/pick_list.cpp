/*
 * Shows a list in a window and moves a highlighted bar until an item is chosen or given up. Run
 * loops over NextKey, Target and MoveTo, which redraws only what a move changes. Between moves
 * selected_ lies within the rows_ items that start at top_. Indexes count from 0 inside, while
 * StringList and the result count from 1.
 */
#include "terminal/pick_list.h"

#include <algorithm>

#include "terminal/input_stream.h"

namespace qel {

namespace {

constexpr int kNone = -1;

// One showing of a list: the selected item and the item on the top row.
class PickListRun {
public:
    PickListRun(const StringList& items, ColorPair normal, ColorPair highlight, PickWindow& window)
        : items_(items), normal_(normal), highlight_(highlight), window_(window),
          count_(static_cast<int>(items.Count())), rows_(window.Rows())
    {
    }

    int Run(const PickKeySource& keys, const PickKeyFilter& filter)
    {
        // Both early returns come before the cursor is hidden, so there is nothing to put back.
        if (rows_ < 1)
            return 0;
        DrawVisible();
        if (count_ == 0)
            return 0;
        window_.ShowCursor(false);
        Highlight();
        for (;;) {
            int key = NextKey(keys, filter);
            if (key == 0 || key == kEscapeKey) {
                selected_ = kNone;
                break;
            }
            if (key == kEnterKey)
                break;
            MoveTo(Target(key));
        }
        window_.ShowCursor(true);
        // Giving up leaves kNone, -1, which becomes the 0 that callers expect.
        return selected_ + 1;
    }

private:
    // 0 when no key can come; keys the filter clears are skipped.
    static int NextKey(const PickKeySource& keys, const PickKeyFilter& filter)
    {
        for (;;) {
            int key = keys();
            if (key == 0)
                return 0;
            if (filter)
                key = filter(key);
            if (key != 0)
                return key;
        }
    }

    int Target(int key) const
    {
        int target = selected_;
        if (key == kUpKey)
            target = selected_ - 1;
        else if (key == kPageUpKey)
            target = 0;
        else if (key == kDownKey)
            target = selected_ + 1;
        else if (key == kPageDownKey)
            target = count_ - 1;
        // Up on the first item and Down on the last give the same item back. The range needs at
        // least one item, which Run has made sure of.
        return std::clamp(target, 0, count_ - 1);
    }

    void DrawItem(int index, ColorPair color)
    {
        window_.DrawRow(index - top_, *items_.Item(static_cast<std::size_t>(index) + 1), color);
    }

    void DrawVisible()
    {
        for (int index = top_; index < count_ && index < top_ + rows_; ++index)
            DrawItem(index, normal_);
    }

    // The arrows come after the item because DrawRow fills its row to the right edge and would
    // wipe them out.
    void Highlight()
    {
        DrawItem(selected_, highlight_);
        int row = selected_ - top_;
        if (row == 0 && top_ > 0)
            window_.DrawChar(row, window_.Columns(), kUpArrow, highlight_);
        if (row == rows_ - 1 && selected_ < count_ - 1)
            window_.DrawChar(row, window_.Columns(), kDownArrow, highlight_);
    }

    // One row past the window's edge scrolls by one row; a longer jump
    // brings the item on screen and draws every row again.
    void MoveTo(int target)
    {
        if (target == selected_)
            return;
        // The old row loses its bar before any scrolling, while top_ still tells where it is on
        // screen.
        DrawItem(selected_, normal_);
        if (target == top_ - 1) {
            window_.InsertTopRow();
            --top_;
        } else if (target == top_ + rows_) {
            window_.DeleteTopRow();
            ++top_;
        } else if (target < top_ || target >= top_ + rows_) {
            // A jump up puts the target on the top row, a jump down on the bottom row. With 5 rows
            // and 20 items, Page Down from the start aims at 19 and top_ becomes 15, showing items
            // 15 to 19.
            top_ = target < top_ ? target : target - rows_ + 1;
            DrawVisible();
        }
        selected_ = target;
        // After a scroll by one row this also fills the blank row that came in, since the target
        // belongs there.
        Highlight();
    }

    const StringList& items_;
    ColorPair normal_;
    ColorPair highlight_;
    PickWindow& window_;
    int count_;
    int rows_;
    int selected_ = 0;
    int top_ = 0;
};

} // namespace

int ShowPickList(const StringList& items, ColorPair normal, ColorPair highlight, PickWindow& window,
                 const PickKeySource& keys, const PickKeyFilter& filter)
{
    return PickListRun(items, normal, highlight, window).Run(keys, filter);
}

} // namespace qel
