#pragma once
// Test support: the colours a screen shows at chosen cells, checked as a
// table.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/screen_model.h"

namespace qel::test {

struct CellColor {
    int row;
    int column;
    int foreground;
    int background = 0;
};

inline void ExpectCellColors(const ScreenModel& screen, std::initializer_list<CellColor> cells)
{
    for (const CellColor& cell : cells)
        EXPECT_EQ(screen.At(cell.row, cell.column).attribute, MakeAttribute(cell.foreground, cell.background))
            << "row " << cell.row << ", column " << cell.column << ": " << screen.RowText(cell.row);
}

} // namespace qel::test
