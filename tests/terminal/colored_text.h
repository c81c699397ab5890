#pragma once
// What an ANSI terminal draws from a run of bytes, as text with its
// colours: every change of colour shows as {fg} (on black) or {fg/bg}
// before the characters drawn in it, so a test states each colour where the
// text has it. Line feeds stay; carriage returns, other control bytes and
// the sequences themselves are left out.
#include <string>
#include <string_view>

#include "platform/ansi_interpreter.h"
#include "platform/screen_model.h"

namespace qel::test {

inline std::string ColorMark(int attribute)
{
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    std::string mark = "{" + std::to_string(foreground);
    if (background != 0)
        mark += "/" + std::to_string(background);
    return mark + "}";
}

inline std::string ColoredText(std::string_view bytes)
{
    ScreenModel screen;
    AnsiInterpreter ansi;
    std::string out;
    int last = -1;
    for (char c : bytes) {
        const bool inSequence = ansi.Pending();
        ansi.Feed(screen, c);
        if (inSequence || ansi.Pending())
            continue;
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += '\n';
        } else if (byte >= 32 && byte != 127) {
            if (screen.Attribute() != last) {
                last = screen.Attribute();
                out += ColorMark(last);
            }
            out += c;
        }
    }
    return out;
}

// The same for a screen model: each row's characters with the colour marks
// of their attributes, trailing blanks left out, rows joined by line feeds.
inline std::string ColoredScreen(const ScreenModel& screen)
{
    std::string out;
    int last = -1;
    for (int row = 1; row <= screen.Rows(); ++row) {
        int end = screen.Columns();
        while (end > 0 && screen.At(row, end).c == ' ')
            --end;
        for (int column = 1; column <= end; ++column) {
            const ScreenCell& cell = screen.At(row, column);
            if (cell.attribute != last) {
                last = cell.attribute;
                out += ColorMark(last);
            }
            out += cell.c;
        }
        out += '\n';
    }
    return out;
}

} // namespace qel::test
