#pragma once
// The pick list on the sysop's console: a window of the local screen drawn
// through the local stream with cursor sequences, and keys from the local
// keyboard.
#include "terminal/pick_list.h"

namespace qel {

class ScreenModel;

// Screen rows counted from 1 at the top. The default is the text window
// between the two status bars of a 25-row screen.
struct LocalWindowArea {
    int firstRow = 2;
    int lastRow = 24;
    int columns = 80;
};

// Draws on Local(). The window's rows span the whole screen width, so that
// scrolling can use the terminal's scroll region.
class LocalPickWindow final : public PickWindow {
public:
    explicit LocalPickWindow(LocalWindowArea area);
    ~LocalPickWindow() override;
    LocalPickWindow(const LocalPickWindow&) = delete;
    LocalPickWindow& operator=(const LocalPickWindow&) = delete;

    int Rows() const override { return area_.lastRow - area_.firstRow + 1; }
    int Columns() const override { return area_.columns; }
    void DrawRow(int row, std::string_view text, ColorPair color) override;
    void DrawChar(int row, int column, char c, ColorPair color) override;
    void InsertTopRow() override;
    void DeleteTopRow() override;
    void ShowCursor(bool shown) override;

private:
    void MoveTo(int row, int column);
    void DrawText(int row, int column, std::string_view text, ColorPair color);
    void ScrollTop(const char* command);
    void MoveRows(void (ScreenModel::*move)(), const char* command);

    LocalWindowArea area_;
    bool interpretWas_;
};

// The local screen's current text window; the default area on a console
// without a screen model.
LocalWindowArea LocalTextWindowArea();

// The next key from the local keyboard, running the idle routine while it
// waits; 0 when the console has no keyboard.
int WaitLocalKey();

// The pick list in `area` of the local console, read from the local
// keyboard.
int ShowLocalPickList(const StringList& items, ColorPair normal, ColorPair highlight,
                      const PickKeyFilter& filter = {}, LocalWindowArea area = {});

} // namespace qel
