#pragma once
// The local text screen as plain data (a copy of it saves the whole screen
// with window, colour and cursor): 80 columns of characters with their
// PC colours, a text window of whole rows with its own cursor, and the
// current colour. A console draws it; status bars write into it at fixed
// places without touching the window's cursor. Rows and columns count from
// 1; the cursor is kept in screen coordinates.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

struct ScreenCell {
    char c = ' ';
    // Bits 0-3 foreground, 4-6 background, 7 blink.
    std::uint8_t attribute = 7;
    friend bool operator==(ScreenCell, ScreenCell) = default;
};

constexpr std::uint8_t MakeAttribute(int foreground, int background)
{
    return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4));
}

class ScreenModel {
public:
    static constexpr int kColumns = 80;
    // Fewer rows than this are taken as a 25-row screen.
    static constexpr int kMinimumRows = 12;

    explicit ScreenModel(int rows = 25);

    int Rows() const { return rows_; }
    int Columns() const { return kColumns; }
    const ScreenCell& At(int row, int column) const;
    // The row's characters, trailing spaces kept.
    std::string RowText(int row) const;

    // The text window: whole rows `top` to `bottom`, clipped to the screen.
    void SetWindow(int top, int bottom);
    int WindowTop() const { return top_; }
    int WindowBottom() const { return bottom_; }
    void ClearWindow();
    // Scrolls the window's rows up by `lines`, blank rows coming in below.
    void ScrollUp(int lines);
    // Inserts or deletes a row at the cursor row, the window's other rows
    // moving down or up.
    void InsertLine();
    void DeleteLine();

    int CursorRow() const { return cursorRow_; }
    int CursorColumn() const { return cursorColumn_; }
    // Kept inside the window.
    void SetCursor(int row, int column);
    bool CursorShown() const { return cursorShown_; }
    void ShowCursor(bool shown) { cursorShown_ = shown; }

    std::uint8_t Attribute() const { return attribute_; }
    void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }
    void SetColor(int foreground, int background) { attribute_ = MakeAttribute(foreground, background); }

    // A character at the cursor in the current colour; the cursor moves on,
    // to the next line after column 80 (scrolling at the window's end).
    void Put(char c);
    // One byte with the control handling of the window: bell, escape
    // (ignored), backspace, tab, line feed, carriage return, vertical tab
    // (home) and form feed (clear); anything else is Put.
    void PutControl(char c);
    void NewLine();
    void ClearToEndOfLine();
    // Clears whole window rows `first` to `last` (screen rows).
    void ClearRows(int first, int last);

    // Writes at a fixed place in a colour without moving the cursor; stops
    // at the end of the row.
    void WriteAt(int row, int column, std::string_view text, std::uint8_t attribute);
    // Fills a row from `column` to its end with spaces in `attribute`.
    void FillRow(int row, int column, std::uint8_t attribute);

    // What a bell does (the console waits a moment); nothing by default.
    void SetBell(std::function<void()> bell) { bell_ = std::move(bell); }

    // Set by every change, cleared by whoever draws the screen.
    bool Changed() const { return changed_; }
    void ClearChanged() { changed_ = false; }

    // The window scrolls since the drawer last took them, so that a
    // terminal can scroll too instead of having every row drawn again.
    struct Scroll {
        int top;
        int bottom;
        int lines;
        std::uint8_t blank;  // the colour of the rows that came in
    };
    std::vector<Scroll> TakeScrolls()
    {
        std::vector<Scroll> out;
        out.swap(scrolls_);
        return out;
    }

private:
    ScreenCell& Cell(int row, int column);
    void BlankRow(int row);

    int rows_;
    std::vector<ScreenCell> cells_;
    int top_ = 1;
    int bottom_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool cursorShown_ = true;
    std::uint8_t attribute_ = 7;
    bool changed_ = true;
    std::function<void()> bell_;
    std::vector<Scroll> scrolls_;
};

// The rows a console of `reported` rows is modelled with.
int ModelRows(int reported);

} // namespace qel
