#include "terminal/local_pick_window.h"

#include <algorithm>
#include <string>

#include "platform/screen_model.h"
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
    DrawText(row, 1, shown, color);
}

void LocalPickWindow::DrawChar(int row, int column, char c, ColorPair color)
{
    DrawText(row, column, std::string_view(&c, 1), color);
}

// With a screen model the text goes into its place directly, so that a
// full row at the bottom of the window never scrolls it.
void LocalPickWindow::DrawText(int row, int column, std::string_view text, ColorPair color)
{
    if (ScreenModel* screen = Console().Screen()) {
        int background = color.background < 0 ? 0 : color.background;
        screen->WriteAt(area_.firstRow + row, column, text, MakeAttribute(color.foreground, background));
        Console().Refresh();
        return;
    }
    MoveTo(row, column);
    Local().Color(color);
    Local().PutBytes(text);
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

// A console with a screen model moves the window's rows in the model: its
// interpreter knows no scroll regions.
void LocalPickWindow::MoveRows(void (ScreenModel::*move)(), const char* command)
{
    ScreenModel* screen = Console().Screen();
    if (screen == nullptr) {
        ScrollTop(command);
        return;
    }
    ScreenModel saved = *screen;
    screen->SetWindow(area_.firstRow, area_.lastRow);
    screen->SetCursor(area_.firstRow, 1);
    (screen->*move)();
    screen->SetWindow(saved.WindowTop(), saved.WindowBottom());
    screen->SetCursor(saved.CursorRow(), saved.CursorColumn());
    Console().Refresh();
}

void LocalPickWindow::InsertTopRow() { MoveRows(&ScreenModel::InsertLine, "\x1b[L"); }

void LocalPickWindow::DeleteTopRow() { MoveRows(&ScreenModel::DeleteLine, "\x1b[M"); }

void LocalPickWindow::ShowCursor(bool shown)
{
    if (ScreenModel* screen = Console().Screen()) {
        screen->ShowCursor(shown);
        Console().Refresh();
        return;
    }
    Local().PutBytes(shown ? "\x1b[?25h" : "\x1b[?25l");
}

LocalWindowArea LocalTextWindowArea()
{
    ScreenModel* screen = Console().Screen();
    if (screen == nullptr)
        return {};
    return {screen->WindowTop(), screen->WindowBottom(), screen->Columns()};
}

int WaitLocalKey()
{
    for (;;) {
        if (!Console().HasKeyboard())
            return 0;
        if (Console().KeyWaiting())
            return Console().ReadKey();
        RunIdleRoutine();
        SendAndSleep(kPollMs);
    }
}

int ShowLocalPickList(const StringList& items, ColorPair normal, ColorPair highlight, const PickKeyFilter& filter,
                      LocalWindowArea area)
{
    LocalPickWindow window(area);
    return ShowPickList(items, normal, highlight, window, WaitLocalKey, filter);
}

} // namespace qel
