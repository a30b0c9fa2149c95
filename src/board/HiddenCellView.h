// What a hidden cell shows when the player aids are on: its entry, else its notes, else the shade block;
// drawn over the cell's whole inside (its three character boxes), since notes reach beyond the middle
// one. A plain run prints only the middle box (board/Board.h), and never comes here.
#pragma once

#include <string>

#include "display/Services.h"
#include "puzzle/CellNotes.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

// The cell's inside, 24 x 16 pixels, in absolute pixels.
struct CellInside {
  int left;
  int top;
};
constexpr CellInside cellInsideOf(const HiddenCell& cell) {
  return {8 * (cell.textColumn - 2), 16 * (cell.textRow - 1)};
}
inline constexpr int cellInsideWidth = 24;
inline constexpr int cellInsideHeight = 16;

// The note digits, each at its place, over a cleared inside. Leaves the text cursor after the cell.
void drawCellNotes(Services& services, const HiddenCell& cell, NoteDigits digits);

// A digit entry hides the notes; a blank or no entry shows them, or the shade block when there are none.
void showHiddenCell(Services& services, const HiddenCell& cell, const std::string& entry, NoteDigits notes);

}  // namespace crossnumber
