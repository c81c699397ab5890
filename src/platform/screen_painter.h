#pragma once
// Draws a screen model on an ANSI terminal: only the cells that changed
// since the last drawing, then the cursor. Pure code: it returns the bytes
// to send.
#include <string>
#include <vector>

#include "platform/screen_model.h"

namespace qel {

class ScreenPainter {
public:
    // With `utf8` code-page-437 characters go out as their Unicode forms.
    explicit ScreenPainter(bool utf8) : utf8_(utf8) {}

    // The bytes that bring the terminal from the last drawing to `screen`.
    // The first call clears the terminal and draws everything.
    // Window scrolls the model recorded are sent as terminal scrolls.
    std::string Paint(ScreenModel& screen);
    // The next Paint draws everything again (the terminal was used by
    // someone else meanwhile).
    void Invalidate() { shown_.clear(); }

private:
    void MoveTo(std::string& out, const ScreenModel& screen, int row, int column);
    void SetAttribute(std::string& out, std::uint8_t attribute);
    void PutCell(std::string& out, char c);
    void ApplyScroll(std::string& out, const ScreenModel::Scroll& scroll, int columns);

    bool utf8_;
    std::vector<ScreenCell> shown_;
    int row_ = 0;
    int column_ = 0;
    int attribute_ = -1;
    int cursorShown_ = -1;
};

// The SGR sequence of a PC attribute (foreground 0-15, background 0-7,
// blink).
std::string AttributeSequence(std::uint8_t attribute);

} // namespace qel
