/*
 * Keeps the screen as one array of cells, row after row, and applies text and control bytes to it.
 * PutControl handles the control bytes and passes the rest to Put, which wraps through NewLine,
 * which scrolls through ScrollUp at the window's last row. The cursor always lies inside the
 * window, and the editing methods rely on that. Scrolls are also logged for whoever draws the
 * screen; other changes show up only in the cells and the changed flag.
 */
#include "platform/screen_model.h"

#include <algorithm>

namespace qel {

namespace {

constexpr char kBell = 7;
constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr char kLineFeed = 10;
constexpr char kVerticalTab = 11;
constexpr char kFormFeed = 12;
constexpr char kReturn = 13;
constexpr char kEscape = 27;
constexpr int kTabStop = 8;

} // namespace

// A reported 0 or 11 gives 25 rows, while 12 is taken as it is.
int ModelRows(int reported) { return reported < ScreenModel::kMinimumRows ? 25 : reported; }

ScreenModel::ScreenModel(int rows)
    : rows_(ModelRows(rows)), cells_(static_cast<std::size_t>(rows_ * kColumns)), bottom_(rows_)
{
}

// Does not check its arguments: callers must stay within the screen. Row 2, column 1 is index 80.
ScreenCell& ScreenModel::Cell(int row, int column)
{
    return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

const ScreenCell& ScreenModel::At(int row, int column) const
{
    row = std::clamp(row, 1, rows_);
    column = std::clamp(column, 1, kColumns);
    return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

std::string ScreenModel::RowText(int row) const
{
    std::string text;
    for (int column = 1; column <= kColumns; ++column)
        text += At(row, column).c;
    return text;
}

void ScreenModel::SetWindow(int top, int bottom)
{
    top_ = std::clamp(top, 1, rows_);
    // The lower bound is the new top, so a window has at least one row even when `bottom` is above
    // `top`.
    bottom_ = std::clamp(bottom, top_, rows_);
    // Pulls the cursor into the new window.
    SetCursor(cursorRow_, cursorColumn_);
}

void ScreenModel::BlankRow(int row)
{
    for (int column = 1; column <= kColumns; ++column)
        Cell(row, column) = ScreenCell{' ', attribute_};
    changed_ = true;
}

void ScreenModel::ClearRows(int first, int last)
{
    for (int row = std::max(first, top_); row <= std::min(last, bottom_); ++row)
        BlankRow(row);
}

void ScreenModel::ClearWindow()
{
    ClearRows(top_, bottom_);
    SetCursor(top_, 1);
}

void ScreenModel::ScrollUp(int lines)
{
    if (lines <= 0)
        return;
    // Scrolls of the same window and colour that follow each other are merged: three calls with 1
    // leave one entry with 3 lines. A different window or colour needs its own entry, as the order
    // matters when they are replayed.
    if (!scrolls_.empty() && scrolls_.back().top == top_ && scrolls_.back().bottom == bottom_ &&
        scrolls_.back().blank == attribute_)
        scrolls_.back().lines += lines;
    else
        scrolls_.push_back({top_, bottom_, lines, attribute_});
    for (int n = 0; n < lines; ++n) {
        for (int row = top_; row < bottom_; ++row)
            for (int column = 1; column <= kColumns; ++column)
                Cell(row, column) = Cell(row + 1, column);
        BlankRow(bottom_);
    }
}

void ScreenModel::InsertLine()
{
    // Copies from the bottom upwards; the other way round would repeat the cursor row all the way
    // down.
    for (int row = bottom_; row > cursorRow_; --row)
        for (int column = 1; column <= kColumns; ++column)
            Cell(row, column) = Cell(row - 1, column);
    BlankRow(cursorRow_);
}

void ScreenModel::DeleteLine()
{
    for (int row = cursorRow_; row < bottom_; ++row)
        for (int column = 1; column <= kColumns; ++column)
            Cell(row, column) = Cell(row + 1, column);
    BlankRow(bottom_);
}

void ScreenModel::SetCursor(int row, int column)
{
    cursorRow_ = std::clamp(row, top_, bottom_);
    cursorColumn_ = std::clamp(column, 1, kColumns);
    changed_ = true;
}

void ScreenModel::NewLine()
{
    cursorColumn_ = 1;
    if (cursorRow_ < bottom_)
        ++cursorRow_;
    else
        ScrollUp(1);
    changed_ = true;
}

void ScreenModel::Put(char c)
{
    Cell(cursorRow_, cursorColumn_) = ScreenCell{c, attribute_};
    changed_ = true;
    // Wraps as soon as column 80 is written, so a character in the window's last cell scrolls at
    // once.
    if (cursorColumn_ < kColumns)
        ++cursorColumn_;
    else
        NewLine();
}

void ScreenModel::PutControl(char c)
{
    switch (c) {
    case kBell:
        if (bell_)
            bell_();
        return;
    case kEscape: return;
    case kBackspace:
        // Within a row the cursor only moves and the character stays; stepping back over a row's
        // start also blanks column 80 of the row above. At the window's top left nothing happens.
        if (cursorColumn_ > 1) {
            SetCursor(cursorRow_, cursorColumn_ - 1);
        } else if (cursorRow_ > top_) {
            SetCursor(cursorRow_ - 1, kColumns);
            Cell(cursorRow_, kColumns) = ScreenCell{' ', attribute_};
        }
        return;
    case kTab: {
        // Stops are at 1, 9, 17 and so on: column 9 gives (8 / 8 + 1) * 8 + 1 = 17. From column 73
        // on the result is 81, which goes to the next line.
        int next = ((cursorColumn_ - 1) / kTabStop + 1) * kTabStop + 1;
        if (next > kColumns)
            NewLine();
        else
            SetCursor(cursorRow_, next);
        return;
    }
    // Keeps the column, unlike NewLine.
    case kLineFeed:
        if (cursorRow_ < bottom_)
            SetCursor(cursorRow_ + 1, cursorColumn_);
        else
            ScrollUp(1);
        return;
    case kReturn: SetCursor(cursorRow_, 1); return;
    case kVerticalTab: SetCursor(top_, 1); return;
    case kFormFeed: ClearWindow(); return;
    default: Put(c); return;
    }
}

void ScreenModel::ClearToEndOfLine()
{
    for (int column = cursorColumn_; column <= kColumns; ++column)
        Cell(cursorRow_, column) = ScreenCell{' ', attribute_};
    changed_ = true;
}

void ScreenModel::WriteAt(int row, int column, std::string_view text, std::uint8_t attribute)
{
    // Checked against the screen and not the window, so rows outside the window can be written
    // too.
    if (row < 1 || row > rows_)
        return;
    for (char c : text) {
        if (column < 1 || column > kColumns)
            break;
        Cell(row, column++) = ScreenCell{c, attribute};
    }
    changed_ = true;
}

void ScreenModel::FillRow(int row, int column, std::uint8_t attribute)
{
    // From column 71 this is 80 - 71 + 1 = 10 spaces.
    if (column <= kColumns)
        WriteAt(row, column, std::string(static_cast<std::size_t>(kColumns - std::max(column, 1) + 1), ' '), attribute);
}

} // namespace qel
