#pragma once
// Writes pieces of text one after the other into a row of the local screen
// model, each in its colour, keeping the column: the status bars and the
// sysop panel are built this way.
#include <string_view>

#include "platform/screen_model.h"

namespace qel {

class ScreenRow {
public:
    ScreenRow(ScreenModel& screen, int row, int column = 1) : screen_(screen), row_(row), column_(column) {}

    ScreenRow& Put(std::string_view text, int foreground, int background)
    {
        screen_.WriteAt(row_, column_, text, MakeAttribute(foreground, background));
        column_ += static_cast<int>(text.size());
        return *this;
    }
    ScreenRow& Put(char c, int foreground, int background) { return Put(std::string_view(&c, 1), foreground, background); }
    // Blanks from the current column to the end of the row.
    void ClearRest(int foreground, int background) { screen_.FillRow(row_, column_, MakeAttribute(foreground, background)); }
    int Column() const { return column_; }

private:
    ScreenModel& screen_;
    int row_;
    int column_;
};

} // namespace qel
