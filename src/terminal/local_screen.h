#pragma once
// The console operations of the sysop's local screen for the editors and
// other local displays: the text window, the cursor, text in a colour,
// lines inserted and deleted, the whole screen saved and restored. Rows and
// columns count from 1 at the screen's top left. On a console without a
// screen model (plain standard output) they do nothing and the cursor
// stays at 1, 1.
#include <memory>
#include <string_view>

#include "terminal/color_pair.h"

namespace qel {

class ScreenModel;

void SetLocalWindow(int top, int bottom);
void ClearLocalWindow();
void ClearLocalToEndOfLine();
int LocalCursorRow();
int LocalCursorColumn();
void SetLocalCursor(int row, int column);
void ShowLocalCursor(bool shown);
// At the cursor, which moves on; the local stream's colour is left alone.
void WriteLocalText(std::string_view text, ColorPair color);
void InsertLocalLine();
void DeleteLocalLine();

// The whole screen with window, colour and cursor.
class SavedLocalScreen {
public:
    SavedLocalScreen();
    ~SavedLocalScreen();
    SavedLocalScreen(SavedLocalScreen&&) noexcept;
    SavedLocalScreen& operator=(SavedLocalScreen&&) noexcept;

private:
    friend SavedLocalScreen SaveLocalScreen();
    friend void RestoreLocalScreen(const SavedLocalScreen& saved);
    std::unique_ptr<ScreenModel> screen_;
};
SavedLocalScreen SaveLocalScreen();
void RestoreLocalScreen(const SavedLocalScreen& saved);

} // namespace qel
