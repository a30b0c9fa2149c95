// The board's geometry: every cell's text position and back, and the cursor bar in the grid line under
// its cell.
#include <gtest/gtest.h>

#include "puzzle/BoardGeometry.h"
#include "puzzle/PuzzleData.h"

using namespace crossnumber;

namespace {

TEST(BoardGeometryTest, TextPositionsAndTheirLookupsAgreeOnExactlyTheTwentyFiveCells) {
  const int cellRows[] = {7, 9, 11, 13, 15};
  const int cellColumns[] = {7, 11, 15, 19, 23};
  for (int k = 1; k <= gridSize; ++k) {
    EXPECT_EQ(textRowOf(k), cellRows[k - 1]) << k;
    EXPECT_EQ(textColumnOf(k), cellColumns[k - 1]) << k;
  }
  // Every position of the text layer and a margin around it: only a cell's row or column looks up.
  for (int textRow = -2; textRow <= 32; ++textRow) {
    std::optional<int> row = gridRowAt(textRow);
    EXPECT_EQ(row.has_value(), textRow >= 7 && textRow <= 15 && textRow % 2 == 1) << textRow;
    if (row) {
      EXPECT_EQ(textRowOf(*row), textRow);
    }
  }
  for (int textColumn = -2; textColumn <= 82; ++textColumn) {
    std::optional<int> column = gridColumnAt(textColumn);
    EXPECT_EQ(column.has_value(), textColumn >= 7 && textColumn <= 23 && textColumn % 4 == 3) << textColumn;
    if (column) {
      EXPECT_EQ(textColumnOf(*column), textColumn);
    }
  }
}

// The puzzle viewport starts at absolute y 56; the bar lies on the third pixel line of the text row under
// the cell and spans the cell's 8 pixel columns and the first of the next one.
TEST(BoardGeometryTest, TheBarOfEveryHiddenCellLiesInTheGridLineUnderIt) {
  for (const HiddenCell& cell : hiddenCells) {
    SCOPED_TRACE(cell.slot);
    int absoluteY = barYAt(cell.textRow) + 56;
    EXPECT_EQ(absoluteY / 16 + 1, gridLineRowBelow(cell.gridRow));
    EXPECT_EQ(absoluteY % 16, 2);
    EXPECT_EQ(barXAt(cell.textColumn), 8 * (cell.textColumn - 1));
  }
}

}  // namespace
