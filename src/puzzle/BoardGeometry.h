// Where the board stands: grid rows and columns, their text positions and the cursor bar's pixels.
#pragma once

#include <cstdint>
#include <optional>

namespace crossnumber {

inline constexpr int gridSize = 5;  // grid rows and columns, numbered 1 to gridSize

struct GridCell {
  int row;     // 1-5 from the top
  int column;  // 1-5 from the left
  friend constexpr bool operator==(GridCell, GridCell) = default;
};

// The cursor starts on the first hidden cell in reading order.
inline constexpr GridCell startCell{1, 2};

// A cell's text position (1-based, absolute): every other text row and every fourth text column, the
// text rows and columns between them holding the grid lines.
constexpr int textRowOf(int gridRow) { return 5 + 2 * gridRow; }
constexpr int textColumnOf(int gridColumn) { return 3 + 4 * gridColumn; }

// The grid row or column printed at this text row or column, if a cell stands there.
constexpr std::optional<int> gridRowAt(int textRow) {
  for (int row = 1; row <= gridSize; ++row)
    if (textRowOf(row) == textRow) return row;
  return std::nullopt;
}
constexpr std::optional<int> gridColumnAt(int textColumn) {
  for (int column = 1; column <= gridSize; ++column)
    if (textColumnOf(column) == textColumn) return column;
  return std::nullopt;
}

// The cell whose inside holds the game pixel (x, y), absolute (the puzzle viewport's offset does not apply
// to text): the three character boxes of 8x16 pixels between its grid lines on its text row. A pixel on
// a grid line, a total or off the board is in no cell.
constexpr std::optional<GridCell> cellAtPixel(int x, int y) {
  if (x < 0 || y < 0) return std::nullopt;
  std::optional<int> row = gridRowAt(y / 16 + 1);
  int textColumn = x / 8 + 1;
  for (int column = 1; row && column <= gridSize; ++column)
    if (textColumn >= textColumnOf(column) - 1 && textColumn <= textColumnOf(column) + 1) return GridCell{*row, column};
  return std::nullopt;
}

// The pixel in the middle of a cell, for a press made on the player's behalf (a screen reader's grid).
constexpr int cellCentreX(int gridColumn) { return 8 * textColumnOf(gridColumn) - 4; }
constexpr int cellCentreY(int gridRow) { return 16 * textRowOf(gridRow) - 8; }

// The board's text rows: the top grid line, the line under each grid row, the column totals underneath.
// Every line of the board starts at its left edge, two text columns before the first cell.
inline constexpr int boardFirstTextRow = textRowOf(1) - 1;
inline constexpr int boardFirstTextColumn = textColumnOf(1) - 2;
constexpr int gridLineRowBelow(int gridRow) { return textRowOf(gridRow) + 1; }
inline constexpr int columnTotalsTextRow = gridLineRowBelow(gridSize) + 1;

// The cursor bar under the cell at (textRow, textColumn), in puzzle-viewport pixels (the viewport starts
// at absolute y 56): the third pixel line of the grid line below, from the cell's left pixel on.
constexpr int16_t barXAt(int textColumn) { return static_cast<int16_t>(8 * textColumn - 8); }
constexpr int16_t barYAt(int textRow) { return static_cast<int16_t>(16 * textRow - 54); }

static_assert(textRowOf(startCell.row) == 7 && textColumnOf(startCell.column) == 11);
static_assert(barXAt(textColumnOf(startCell.column)) == 80 && barYAt(textRowOf(startCell.row)) == 58);
static_assert(textRowOf(gridSize) == 15 && textColumnOf(gridSize) == 23);
static_assert(boardFirstTextRow == 6 && boardFirstTextColumn == 5 && columnTotalsTextRow == 17);
static_assert(gridRowAt(textRowOf(3)) == 3 && !gridRowAt(textRowOf(3) + 1) && !gridRowAt(textRowOf(0)));
static_assert(cellAtPixel(40, 96) == GridCell{1, 1} && cellAtPixel(63, 111) == GridCell{1, 1});
static_assert(cellAtPixel(cellCentreX(4), cellCentreY(3)) == GridCell{3, 4});
static_assert(!cellAtPixel(39, 96) && !cellAtPixel(40, 95) && !cellAtPixel(40, 112));
static_assert(gridColumnAt(textColumnOf(4)) == 4 && !gridColumnAt(textColumnOf(4) - 1));

}  // namespace crossnumber
