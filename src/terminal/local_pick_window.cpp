#include "terminal/local_pick_window.h"

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr int kPollMs = 15;

std::string CursorTo(int row, int column)
{
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

} // namespace

// The sequences are the window's own, so the local screen acts on them
// rather than showing them.
LocalPickWindow::LocalPickWindow(LocalWindowArea area) : area_(area), interpretWas_(Local().InterpretAnsi())
{
    Local().SetInterpretAnsi(true);
}

LocalPickWindow::~LocalPickWindow() { Local().SetInterpretAnsi(interpretWas_); }

void LocalPickWindow::MoveTo(int row, int column) { Local().PutBytes(CursorTo(area_.firstRow + row, column)); }

void LocalPickWindow::DrawRow(int row, std::string_view text, ColorPair color)
{
    std::string shown(text.substr(0, static_cast<std::size_t>(std::max(area_.columns, 0))));
    shown.resize(static_cast<std::size_t>(std::max(area_.columns, 0)), ' ');
    MoveTo(row, 1);
    Local().Color(color);
    Local().PutBytes(shown);
}

void LocalPickWindow::DrawChar(int row, int column, char c, ColorPair color)
{
    MoveTo(row, column);
    Local().Color(color);
    Local().PutBytes(std::string_view(&c, 1));
}

// Inserting or deleting a line moves only the rows inside the scroll
// region, so the region is narrowed to the window for the moment.
void LocalPickWindow::ScrollTop(const char* command)
{
    Local().PutBytes("\x1b[" + std::to_string(area_.firstRow) + ";" + std::to_string(area_.lastRow) + "r");
    MoveTo(0, 1);
    Local().PutBytes(command);
    Local().PutBytes("\x1b[r");
}

void LocalPickWindow::InsertTopRow() { ScrollTop("\x1b[L"); }

void LocalPickWindow::DeleteTopRow() { ScrollTop("\x1b[M"); }

void LocalPickWindow::ShowCursor(bool shown) { Local().PutBytes(shown ? "\x1b[?25h" : "\x1b[?25l"); }

int WaitLocalKey()
{
    for (;;) {
        if (!Console().HasKeyboard())
            return 0;
        if (Console().KeyWaiting())
            return Console().ReadKey();
        RunIdleRoutine();
        GetClock().SleepMs(kPollMs);
    }
}

int ShowLocalPickList(const StringList& items, ColorPair normal, ColorPair highlight, const PickKeyFilter& filter,
                      LocalWindowArea area)
{
    LocalPickWindow window(area);
    return ShowPickList(items, normal, highlight, window, WaitLocalKey, filter);
}

} // namespace qel
