// The board as the display shows it: every byte in its cell and colour, nothing else repainted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/PuzzleData.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

// The board's lines byte for byte, where they stand and in which colour.
const std::vector<PrintedLine>& boardText() {
  static const std::vector<PrintedLine> lines = {
      {6, 5, "\xC9\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xBB", 15},
      {7, 5, "\xBA 6 \xBA \xB0 \xBA 4 \xBA \xB0 \xBA 7 \xBA = ", 15},
      {7, 29, "31", 11},
      {8, 5, "\xCC\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xB9", 15},
      {9, 5, "\xBA \xB0 \xBA 8 \xBA \xB0 \xBA 4 \xBA \xB0 \xBA = ", 15},
      {9, 29, "25", 11},
      {10, 5, "\xCC\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xB9", 15},
      {11, 5, "\xBA 8 \xBA \xB0 \xBA 3 \xBA \xB0 \xBA 6 \xBA = ", 15},
      {11, 29, "23", 11},
      {12, 5, "\xCC\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xB9", 15},
      {13, 5, "\xBA \xB0 \xBA 4 \xBA \xB0 \xBA 7 \xBA \xB0 \xBA = ", 15},
      {13, 29, "33", 11},
      {14, 5, "\xCC\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xB9", 15},
      {15, 5, "\xBA 4 \xBA \xB0 \xBA 8 \xBA \xB0 \xBA 5 \xBA = ", 15},
      {15, 29, "29", 11},
      {16, 5, "\xC8\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xBC", 15},
      {17, 5, "  32\xB3 27\xB3 27\xB3 28\xB3 27 ", 11},
  };
  return lines;
}

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(services.graphics.setViewport(0, 56, 639, 479), Status::ok);
    // A backdrop colour that no printed cell has, so any stray repaint shows.
    services.memory.pixels.fill(7);
  }

  HeadlessPlatform platform;
  Services services{platform};
};

TEST_F(BoardTest, FixedLinesAreTheBoardsBytes) {
  EXPECT_EQ(std::string(boardTopLine), boardText()[0].bytes);
  EXPECT_EQ(std::string(boardMiddleLine), boardText()[3].bytes);
  EXPECT_EQ(std::string(boardBottomLine), boardText()[15].bytes);
  EXPECT_EQ(columnTotalsLine(puzzleData), boardText()[16].bytes);
  EXPECT_EQ(columnTotalsLine(puzzleData).size(), 21u);
}

TEST_F(BoardTest, EveryLineShowsItsBytesInItsColor) {
  drawBoard(services, puzzleData);
  for (const PrintedLine& p : boardText()) {
    SCOPED_TRACE("row " + std::to_string(p.row) + " from column " + std::to_string(p.column));
    EXPECT_EQ(firstCellNotShowing(services.memory, p.row, p.column, p.bytes, p.colour), 0);
  }
}

// Where the board's geometry puts each cell, the printed board shows it: a given or a shade block.
TEST_F(BoardTest, ShowsEveryCellAtItsTextPosition) {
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

TEST_F(BoardTest, CellsTheBoardDoesNotPrintKeepTheBackdrop) {
  // Columns 26-30 of the grid-line rows and the totals row included.
  drawBoard(services, puzzleData);
  for (int row = 1; row <= 30; ++row)
    for (int column = 1; column <= 80; ++column) {
      if (coveredBy(boardText(), row, column)) continue;
      int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
      bool untouched = true;
      for (int y = y0; y < y0 + 16; ++y)
        for (int x = x0; x < x0 + 8; ++x) untouched = untouched && services.memory.pixel(x, y) == 7;
      EXPECT_TRUE(untouched) << "row " << row << " column " << column;
    }
}

TEST_F(BoardTest, LeavesTextColorElevenAndTheCursorBelowTheTotals) {
  drawBoard(services, puzzleData);
  EXPECT_EQ(services.graphics.foregroundColor(), 11);
  EXPECT_EQ(services.text.cursorRow(), 18);
  EXPECT_EQ(services.text.cursorColumn(), 1);
}

TEST_F(BoardTest, RedrawingPutsBackTheShadeBlocksOverEntries) {
  drawBoard(services, puzzleData);
  auto once = services.memory.pixels;
  // Entries and blanks as the key loop prints them, then the board again.
  EXPECT_EQ(services.text.setTextColor(11), Status::ok);
  for (auto [row, column] : {std::pair{7, 11}, {9, 23}, {15, 19}}) {
    EXPECT_EQ(services.text.locate(row, column), Status::ok);
    services.text.printText("5");
  }
  EXPECT_EQ(services.text.setTextColor(3), Status::ok);
  drawBoard(services, puzzleData);
  EXPECT_TRUE(samePicture(services.memory.pixels, once));
  EXPECT_EQ(services.graphics.foregroundColor(), 11);
}

}  // namespace
