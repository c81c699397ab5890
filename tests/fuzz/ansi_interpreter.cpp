// The local screen's ANSI interpreter: any bytes the game or a screen file
// sends leave the screen model whole, the cursor inside the window. The
// first byte picks the screen's rows and whether sequences are
// interpreted; the rest is what is written.
#include <cstdlib>

#include "platform/ansi_interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int rows = 10 + data[0] % 50;
    const bool interpret = (data[0] & 0x80) == 0;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    qel::ScreenModel screen(rows);
    screen.SetWindow(2, screen.Rows() - 1);
    qel::AnsiInterpreter ansi;
    // In pieces, as the writes of a caller stream arrive.
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
        qel::WriteToScreen(screen, ansi, bytes.substr(at, 7), interpret);
        (void)screen.TakeScrolls();
        if (screen.CursorRow() < screen.WindowTop() || screen.CursorRow() > screen.WindowBottom() ||
            screen.CursorColumn() < 1 || screen.CursorColumn() > screen.Columns())
            std::abort();
    }
    for (int row = 1; row <= screen.Rows(); ++row)
        (void)screen.RowText(row);
    return 0;
}
