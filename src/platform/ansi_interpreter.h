#pragma once
// Renders the ANSI sequences the game sends to its callers on the local
// screen model, so that the sysop sees what the caller sees. Pure code: it
// is fed bytes and changes only the model. Cursor rows count from the top
// of the model's text window.
#include <string>

#include "platform/screen_model.h"

namespace qel {

class AnsiInterpreter {
public:
    // More collected characters than this end a sequence, written as text.
    static constexpr std::size_t kMaximumSequence = 50;

    void Feed(ScreenModel& screen, char c);
    void Feed(ScreenModel& screen, std::string_view bytes);
    bool Pending() const { return pending_; }
    // Back to the start: no sequence, no saved cursor.
    void Reset() { *this = AnsiInterpreter{}; }

private:
    void Execute(ScreenModel& screen, char command);
    void WriteLiterally(ScreenModel& screen);
    void SetAttributes(ScreenModel& screen);
    void MoveTo(ScreenModel& screen);

    bool pending_ = false;
    bool afterEscape_ = false;
    std::string collected_;
    std::vector<int> parameters_;  // -1: absent
    bool hasSaved_ = false;
    int savedRow_ = 1;
    int savedColumn_ = 1;
};

// Bytes for the text window: with `interpretAnsi` (or while a sequence is
// still pending) through the interpreter, otherwise with the window's
// control handling, escapes dropped.
void WriteToScreen(ScreenModel& screen, AnsiInterpreter& ansi, std::string_view bytes, bool interpretAnsi);

} // namespace qel
