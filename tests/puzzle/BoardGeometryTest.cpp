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

// A cell's inside is the 24x16 pixels of its three character boxes; the grid lines round it, the totals and
// everything off the board hit no cell.
TEST(BoardGeometryTest, APixelHitsTheCellWhoseInsideHoldsItAndNothingElse) {
  for (int row = 1; row <= gridSize; ++row)
    for (int column = 1; column <= gridSize; ++column) {
      SCOPED_TRACE(testing::Message() << "cell " << row << "," << column);
      const int left = 8 * (textColumnOf(column) - 2), top = 16 * (textRowOf(row) - 1);
      const int right = left + 23, bottom = top + 15;
      const struct {
        int x, y;
        bool inside;
      } points[] = {
          {left, top, true},           {right, top, true},          {left, bottom, true},
          {right, bottom, true},       {left + 12, top + 8, true},  {left - 1, top + 8, false},
          {right + 1, top + 8, false}, {left + 12, top - 1, false}, {left + 12, bottom + 1, false},
          {left - 8, top - 1, false},
      };
      for (const auto& point : points) {
        std::optional<GridCell> hit = cellAtPixel(point.x, point.y);
        if (point.inside) {
          EXPECT_EQ(hit, (GridCell{row, column})) << point.x << "," << point.y;
        } else {
          EXPECT_NE(hit, (GridCell{row, column})) << point.x << "," << point.y;
          EXPECT_FALSE(hit.has_value()) << point.x << "," << point.y;
        }
      }
    }
  // The board's own lines and totals, and what lies off the board.
  const struct {
    const char* what;
    int x, y;
  } misses[] = {
      {"the board's left line", 32, 100},
      {"the board's top line", 60, 80},
      {"the line under row 5", 60, 240},
      {"a row total", 232, 100},
      {"the \"=\" before a total", 216, 100},
      {"a column total", 52, 264},
      {"the header", 300, 20},
      {"the advert", 400, 200},
      {"the key legend", 100, 470},
      {"the top left corner", 0, 0},
      {"the bottom right corner", 639, 479},
      {"left of the picture", -1, 100},
      {"above the picture", 52, -1},
      {"the joint between four cells", 64, 112},
  };
  for (const auto& miss : misses) EXPECT_FALSE(cellAtPixel(miss.x, miss.y).has_value()) << miss.what;
}

}  // namespace
