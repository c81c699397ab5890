/*
 * Changes the sysop's local screen through the console's screen model and redraws it after each
 * change. On a console without a model the changes do nothing and the cursor reads as row 1,
 * column 1, so callers need no check of their own. A saved screen is a full copy of the model, put
 * back later by assignment.
 */
#include "terminal/local_screen.h"

#include "platform/screen_model.h"
#include "terminal/caller.h"

namespace qel {

namespace {

// Runs `change` on the console's screen model, if it has one, and draws it.
template <typename F>
void OnScreen(F&& change)
{
    if (ScreenModel* screen = Console().Screen()) {
        change(*screen);
        Console().Refresh();
    }
}

} // namespace

void SetLocalWindow(int top, int bottom)
{
    OnScreen([&](ScreenModel& s) { s.SetWindow(top, bottom); });
}

void ClearLocalWindow()
{
    OnScreen([](ScreenModel& s) { s.ClearWindow(); });
}

void ClearLocalToEndOfLine()
{
    OnScreen([](ScreenModel& s) { s.ClearToEndOfLine(); });
}

int LocalCursorRow() { return Console().Screen() ? Console().Screen()->CursorRow() : 1; }
int LocalCursorColumn() { return Console().Screen() ? Console().Screen()->CursorColumn() : 1; }

void SetLocalCursor(int row, int column)
{
    OnScreen([&](ScreenModel& s) { s.SetCursor(row, column); });
}

void ShowLocalCursor(bool shown)
{
    OnScreen([&](ScreenModel& s) { s.ShowCursor(shown); });
}

void WriteLocalText(std::string_view text, ColorPair color)
{
    OnScreen([&](ScreenModel& s) {
        std::uint8_t was = s.Attribute();
        // A negative background keeps the one in force, held in bits 4 to 6: attribute 0x1F gives
        // 1.
        int background = color.background < 0 ? (was >> 4) & 7 : color.background;
        s.SetColor(color.foreground, background);
        for (char c : text)
            s.Put(c);
        // Only the attribute is put back; the cursor stays where the text left it.
        s.SetAttribute(was);
    });
}

void InsertLocalLine()
{
    OnScreen([](ScreenModel& s) { s.InsertLine(); });
}

void DeleteLocalLine()
{
    OnScreen([](ScreenModel& s) { s.DeleteLine(); });
}

// Defaulted here, where ScreenModel is a complete type, as deleting the held copy requires.
SavedLocalScreen::SavedLocalScreen() = default;
SavedLocalScreen::~SavedLocalScreen() = default;
SavedLocalScreen::SavedLocalScreen(SavedLocalScreen&&) noexcept = default;
SavedLocalScreen& SavedLocalScreen::operator=(SavedLocalScreen&&) noexcept = default;

SavedLocalScreen SaveLocalScreen()
{
    SavedLocalScreen saved;
    if (ScreenModel* screen = Console().Screen())
        saved.screen_ = std::make_unique<ScreenModel>(*screen);
    return saved;
}

void RestoreLocalScreen(const SavedLocalScreen& saved)
{
    if (!saved.screen_)
        return;
    OnScreen([&](ScreenModel& s) {
        // A copy with another number of rows, say 25 against 50 now, is not applied.
        if (s.Rows() == saved.screen_->Rows())
            s = *saved.screen_;
    });
}

} // namespace qel
