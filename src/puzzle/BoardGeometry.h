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

// The pixel in the middle of a cell, for a press made on the player's behalf (a screen reader's grid).
constexpr int cellCentreX(int gridColumn) { return 8 * textColumnOf(gridColumn) - 4; }
constexpr int cellCentreY(int gridRow) { return 16 * textRowOf(gridRow) - 8; }

// Cells stand 32 game pixels apart both ways: four text columns, two text rows.
inline constexpr int cellPitch = 32;

// The cell a press at game pixel (x, y), absolute (the puzzle viewport's offset does not apply to text),
// is meant for: the cell's whole pitch counts, its lines and the room up to half-way to the next cell, so
// that a finger a little off still hits (a 24x16 inside alone is a target of a few CSS pixels on a
// phone). The board's outer lines count up to the same half; a total or a pixel off the board is in no
// cell. Whether the cell takes the press (a hidden one) is the key loop's business.
constexpr std::optional<GridCell> cellAtPixel(int x, int y) {
  const int left = cellCentreX(1) - cellPitch / 2, top = cellCentreY(1) - cellPitch / 2;
  if (x < left || y < top) return std::nullopt;
  const int column = (x - left) / cellPitch + 1, row = (y - top) / cellPitch + 1;
  if (column > gridSize || row > gridSize) return std::nullopt;
  return GridCell{row, column};
}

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
static_assert(cellCentreX(2) - cellCentreX(1) == cellPitch && cellCentreY(2) - cellCentreY(1) == cellPitch);
static_assert(cellAtPixel(36, 88) == GridCell{1, 1} && cellAtPixel(67, 119) == GridCell{1, 1});
static_assert(cellAtPixel(68, 120) == GridCell{2, 2} && cellAtPixel(195, 247) == GridCell{5, 5});
static_assert(cellAtPixel(cellCentreX(4), cellCentreY(3)) == GridCell{3, 4});
static_assert(!cellAtPixel(35, 96) && !cellAtPixel(40, 87) && !cellAtPixel(196, 100) && !cellAtPixel(40, 248));
static_assert(gridColumnAt(textColumnOf(4)) == 4 && !gridColumnAt(textColumnOf(4) - 1));

}  // namespace crossnumber
