// The cursor bar: the short line under the hidden cell where the cell cursor stands.
#pragma once

#include <cstdint>

#include "display/GraphicsServices.h"

namespace crossnumber {

// Yellow, as in 1995; tests and models that look for the bar name it by this.
inline constexpr Color cursorBarColour = Color::yellow;

// Draws the bar from (barX, barY) to (barX + 8, barY) in puzzle-viewport pixels, in the grid line under
// the cell: its 8 pixel columns and the first column of the next text cell.
void drawCursorBar(GraphicsServices& graphics, int16_t barX, int16_t barY);
// Draws the same line in black, which takes the bar away again.
void eraseCursorBar(GraphicsServices& graphics, int16_t barX, int16_t barY);

}  // namespace crossnumber
