// How the cell cursor steps from one hidden cell to the next for each cursor key.
#pragma once

#include "app/CellCursor.h"

namespace crossnumber {

enum class Direction { right, left, up, down };

// Moves row and column to the next hidden cell in that direction; barX and barY are left alone.
// Right and Left run along a grid row and step diagonally down at its end; Up and Down wrap around.
void moveCursor(CellCursor& cursor, Direction direction);

}  // namespace crossnumber
