/*
 * Turns a ScreenModel into the terminal output that brings the display up to date. It keeps a copy
 * of what the terminal shows, along with its cursor position and colour, and sends only the cells
 * that differ. Paint first replays the logged scrolls on both the terminal and the copy, then
 * compares cells, and last places the cursor. The output has to reach the terminal whole and in
 * order, or the copy no longer matches.
 */
#include "platform/screen_painter.h"

#include <algorithm>

#include "platform/host_console.h"

namespace qel {

namespace {

// PC colours have blue in bit 0 and red in bit 2, ANSI the reverse, so PC 1 (blue) maps to 4 and
// PC 4 (red) to 1.
constexpr char kAnsiDigits[] = "04261537";

} // namespace

std::string AttributeSequence(std::uint8_t attribute)
{
    // Starts with a reset because bold and blink would otherwise stay on from the colour before.
    // Attribute 0x1E gives the parameters 0;1;33;44, bright yellow on blue.
    std::string sequence = "\x1b[0;";
    if (attribute & 0x08)
        sequence += "1;";
    if (attribute & 0x80)
        sequence += "5;";
    sequence += '3';
    sequence += kAnsiDigits[attribute & 7];
    sequence += ";4";
    sequence += kAnsiDigits[(attribute >> 4) & 7];
    sequence += 'm';
    return sequence;
}

// A short gap on the same row is cheaper to write again than to jump.
void ScreenPainter::MoveTo(std::string& out, const ScreenModel& screen, int row, int column)
{
    constexpr int kShortGap = 4;
    // The cells in between already match the terminal, so writing them again changes nothing
    // there. From column 10 to 13 it sends cells 10, 11 and 12. A column_ of 0 means the position
    // is unknown and forces a jump.
    if (row == row_ && column > column_ && column_ > 0 && column - column_ <= kShortGap) {
        for (int c = column_; c < column; ++c) {
            SetAttribute(out, screen.At(row, c).attribute);
            PutCell(out, screen.At(row, c).c);
        }
        column_ = column;
    }
    if (row == row_ && column == column_)
        return;
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    row_ = row;
    column_ = column;
}

void ScreenPainter::SetAttribute(std::string& out, std::uint8_t attribute)
{
    if (attribute == attribute_)
        return;
    out += AttributeSequence(attribute);
    attribute_ = attribute;
}

void ScreenPainter::PutCell(std::string& out, char c)
{
    // Control bytes in a cell would move the terminal's cursor.
    if (static_cast<unsigned char>(c) < 32 || c == 127)
        c = ' ';
    char text[1] = {c};
    out += utf8_ ? Cp437ToUtf8(std::string_view(text, 1)) : std::string(1, c);
}

// The terminal scrolls its region the same way, and the copy of what it
// shows moves with it; the cell comparison then finds only what is new.
void ScreenPainter::ApplyScroll(std::string& out, const ScreenModel::Scroll& scroll, int columns)
{
    int height = scroll.bottom - scroll.top + 1;
    // No old row would survive, so the cell comparison redraws the window instead.
    if (scroll.lines >= height)
        return;
    // Set before the line feeds, since terminals may fill incoming rows with the current
    // background.
    SetAttribute(out, scroll.blank);
    out += "\x1b[" + std::to_string(scroll.top) + ";" + std::to_string(scroll.bottom) + "r";
    out += "\x1b[" + std::to_string(scroll.bottom) + ";1H";
    out.append(static_cast<std::size_t>(scroll.lines), '\n');
    out += "\x1b[r";
    // Setting the region moves the terminal's cursor, so the next MoveTo must send a full
    // position.
    row_ = column_ = 0;
    auto rowStart = [&](int row) { return shown_.begin() + (row - 1) * columns; };
    // With rows 1 to 24 and 2 lines, rows 3 to 24 move to 1 to 22, and 23 and 24 become blank.
    std::copy(rowStart(scroll.top + scroll.lines), rowStart(scroll.bottom + 1), rowStart(scroll.top));
    std::fill(rowStart(scroll.bottom - scroll.lines + 1), rowStart(scroll.bottom + 1), ScreenCell{' ', scroll.blank});
}

std::string ScreenPainter::Paint(ScreenModel& screen)
{
    std::string out;
    std::size_t size = static_cast<std::size_t>(screen.Rows() * screen.Columns());
    // Taken even when a full redraw follows, which drops them: the cells already contain their
    // effect.
    std::vector<ScreenModel::Scroll> scrolls = screen.TakeScrolls();
    if (shown_.size() == size) {
        if (cursorShown_ != 0)
            out += "\x1b[?25l";
        cursorShown_ = 0;
        for (const ScreenModel::Scroll& scroll : scrolls)
            ApplyScroll(out, scroll, screen.Columns());
    }
    if (shown_.size() != size) {
        out += "\x1b[0m\x1b[2J";
        // A filler that ordinary cells differ from, so they are all sent.
        shown_.assign(size, ScreenCell{'\0', 0xFF});
        row_ = column_ = 0;
        attribute_ = -1;
        cursorShown_ = -1;
    }
    if (cursorShown_ != 0)
        out += "\x1b[?25l";
    for (int row = 1; row <= screen.Rows(); ++row) {
        for (int column = 1; column <= screen.Columns(); ++column) {
            const ScreenCell& cell = screen.At(row, column);
            ScreenCell& shown = shown_[static_cast<std::size_t>((row - 1) * screen.Columns() + column - 1)];
            if (cell == shown)
                continue;
            MoveTo(out, screen, row, column);
            // Has to come after MoveTo, which may change the colour while it rewrites a gap.
            SetAttribute(out, cell.attribute);
            PutCell(out, cell.c);
            shown = cell;
            // The terminal's cursor stays put after the last column.
            column_ = column < screen.Columns() ? column + 1 : 0;
        }
    }
    MoveTo(out, screen, screen.CursorRow(), screen.CursorColumn());
    SetAttribute(out, screen.Attribute());
    // The cursor was hidden while drawing, so a hidden one needs no further output.
    cursorShown_ = screen.CursorShown() ? 1 : 0;
    if (screen.CursorShown())
        out += "\x1b[?25h";
    return out;
}

} // namespace qel
