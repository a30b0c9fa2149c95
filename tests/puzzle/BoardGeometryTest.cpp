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

// A cell's target is its whole pitch: 32x32 pixels round its middle, its own 24x16 inside, the grid lines
// round it up to half-way to the next cell. One pixel past an edge is the neighbour's, or no cell's at the
// board's edge.
TEST(BoardGeometryTest, APixelHitsTheCellWhosePitchHoldsIt) {
  for (int row = 1; row <= gridSize; ++row)
    for (int column = 1; column <= gridSize; ++column) {
      SCOPED_TRACE(testing::Message() << "cell " << row << "," << column);
      const int left = cellCentreX(column) - 16, top = cellCentreY(row) - 16;
      const int right = left + 31, bottom = top + 31;
      const auto neighbour = [](int r, int c) -> std::optional<GridCell> {
        if (r < 1 || r > gridSize || c < 1 || c > gridSize) return std::nullopt;
        return GridCell{r, c};
      };
      const struct {
        int x, y;
        std::optional<GridCell> hit;
      } points[] = {
          {left, top, GridCell{row, column}},
          {right, top, GridCell{row, column}},
          {left, bottom, GridCell{row, column}},
          {right, bottom, GridCell{row, column}},
          {left + 16, top + 16, GridCell{row, column}},
          // The inside's top left pixel, the first pixels of the grid lines right of it and under it.
          {8 * (textColumnOf(column) - 2), 16 * (textRowOf(row) - 1), GridCell{row, column}},
          {8 * (textColumnOf(column) + 1), top + 16, GridCell{row, column}},
          {left + 16, 16 * textRowOf(row), GridCell{row, column}},
          {left - 1, top + 16, neighbour(row, column - 1)},
          {right + 1, top + 16, neighbour(row, column + 1)},
          {left + 16, top - 1, neighbour(row - 1, column)},
          {left + 16, bottom + 1, neighbour(row + 1, column)},
          {right + 1, bottom + 1, neighbour(row + 1, column + 1)},
      };
      for (const auto& point : points) EXPECT_EQ(cellAtPixel(point.x, point.y), point.hit) << point.x << "," << point.y;
    }
  // The board's own lines and totals, and what lies off the board.
  const struct {
    const char* what;
    int x, y;
  } misses[] = {
      {"the outer half of the board's left line", 35, 100},
      {"the outer half of the board's top line", 60, 87},
      {"the outer half of the line under row 5", 60, 248},
      {"the outer half of the board's right line", 196, 100},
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
  };
  for (const auto& miss : misses) EXPECT_FALSE(cellAtPixel(miss.x, miss.y).has_value()) << miss.what;
}

}  // namespace
