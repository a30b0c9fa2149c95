// The cell cursor of the key loop: the hidden cell under it and where its bar is drawn.
#pragma once

#include <cstdint>

#include "puzzle/BoardGeometry.h"

namespace crossnumber {

// The original program held row and column as reals only because its language had no other default;
// every value they take is whole, so integers change nothing that can be seen.
struct CellCursor {
  int row = textRowOf(startCell.row);                     // text row of the cell
  int column = textColumnOf(startCell.column);            // text column of the cell
  int16_t barX = barXAt(textColumnOf(startCell.column));  // left end of the bar, puzzle-viewport pixels
  int16_t barY = barYAt(textRowOf(startCell.row));
};

// The grid cell under the cursor (always a cell: the moves never leave the grid).
inline GridCell gridCellOf(const CellCursor& cursor) {
  return {gridRowAt(cursor.row).value_or(0), gridColumnAt(cursor.column).value_or(0)};
}

}  // namespace crossnumber
