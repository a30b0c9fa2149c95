// One hidden cell's entry printed into the board: its digit, or the shade block for a blank or no entry.
#pragma once

#include "display/Palette.h"
#include "display/Services.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

// Prints `entry` ('\0', ' ' or a digit) at the cell of `slot`: a digit in `digitColor`, else the shade
// block in the shade colour. Leaves the text cursor after the cell.
void printEntry(TextServices& text, int slot, char entry, Color digitColor);

}  // namespace crossnumber
