// The board's geometry: every cell's text position and back, the board printed where the cells are, and
// the cursor bar in the grid line under its cell.
#include <gtest/gtest.h>

#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/Board.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/PuzzleData.h"
#include "support/TextCells.h"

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

TEST(BoardGeometryTest, TheBoardShowsEveryCellAtItsTextPosition) {
  HeadlessPlatform platform;
  Services services(platform);
  EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
  drawBoard(services, puzzleData);
  for (int row = 1; row <= gridSize; ++row)
    for (int column = 1; column <= gridSize; ++column) {
      auto digit = static_cast<uint8_t>('0' + puzzleData.solution[row - 1][column - 1]);
      uint8_t shown = isHidden(row, column) ? 0xB0 : digit;
      EXPECT_TRUE(cellShows(services.memory, textRowOf(row), textColumnOf(column), shown, 15)) << row << "," << column;
    }
  // The grid lines stand between the cell rows: the one under a grid row has a crossing under each joint.
  for (int row = 1; row < gridSize; ++row)
    EXPECT_TRUE(cellShows(services.memory, gridLineRowBelow(row), textColumnOf(1) + 2, 0xCE, 15)) << row;
  EXPECT_TRUE(cellShows(services.memory, boardFirstTextRow, boardFirstTextColumn, 0xC9, 15));
  EXPECT_TRUE(cellShows(services.memory, gridLineRowBelow(gridSize), boardFirstTextColumn, 0xC8, 15));
  EXPECT_TRUE(cellShows(services.memory, columnTotalsTextRow, textColumnOf(1), '3', 11));
}

// The puzzle viewport starts at absolute y 56; the bar lies on the third pixel line of the text row under
// the cell and spans the cell's 8 pixel columns and the first of the next one.
TEST(BoardGeometryTest, TheBarOfEveryHiddenCellLiesInTheGridLineUnderIt) {
  for (const HiddenCell& cell : puzzleData.hiddenCells) {
    SCOPED_TRACE(cell.slot);
    int absoluteY = barYAt(cell.textRow) + 56;
    EXPECT_EQ(absoluteY / 16 + 1, gridLineRowBelow(cell.gridRow));
    EXPECT_EQ(absoluteY % 16, 2);
    EXPECT_EQ(barXAt(cell.textColumn), 8 * (cell.textColumn - 1));
  }
}

}  // namespace
