// PUZZLE #5 of "The KELVANTRO Crossnumber", May 15, 1995.
#include "puzzle/PuzzleData.h"

namespace crossnumber {

const PuzzleData puzzleData{
    .solution = {{
        {6, 5, 4, 9, 7},
        {5, 8, 7, 4, 1},
        {8, 1, 3, 5, 6},
        {9, 4, 5, 7, 8},
        {4, 9, 8, 3, 5},
    }},
    .rowTotals = {31, 25, 23, 33, 29},
    .columnTotals = {32, 27, 27, 28, 27},
    // In reading order; slot k is EntrySlots index k.
    .hiddenCells = {{
        {1, 1, 2, 7, 11},
        {2, 1, 4, 7, 19},
        {3, 2, 1, 9, 7},
        {4, 2, 3, 9, 15},
        {5, 2, 5, 9, 23},
        {6, 3, 2, 11, 11},
        {7, 3, 4, 11, 19},
        {8, 4, 1, 13, 7},
        {9, 4, 3, 13, 15},
        {10, 4, 5, 13, 23},
        {11, 5, 2, 15, 11},
        {12, 5, 4, 15, 19},
    }},
};

const HiddenCell& hiddenCellBySlot(int slot) { return puzzleData.hiddenCells.at(static_cast<std::size_t>(slot - 1)); }

std::optional<int> slotAtTextPosition(int textRow, int textColumn) {
  for (const HiddenCell& cell : puzzleData.hiddenCells)
    if (cell.textRow == textRow && cell.textColumn == textColumn) return cell.slot;
  return std::nullopt;
}

}  // namespace crossnumber
