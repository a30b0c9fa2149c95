// PUZZLE #5 of "The KELVANTRO Crossnumber", May 15, 1995.
#include "puzzle/PuzzleData.h"

namespace crossnumber {

namespace {

// A hidden cell's text position follows from its grid row and column.
constexpr HiddenCell hiddenCellAt(int slot, int gridRow, int gridColumn) {
  return {slot, gridRow, gridColumn, textRowOf(gridRow), textColumnOf(gridColumn)};
}

}  // namespace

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
        hiddenCellAt(1, 1, 2),
        hiddenCellAt(2, 1, 4),
        hiddenCellAt(3, 2, 1),
        hiddenCellAt(4, 2, 3),
        hiddenCellAt(5, 2, 5),
        hiddenCellAt(6, 3, 2),
        hiddenCellAt(7, 3, 4),
        hiddenCellAt(8, 4, 1),
        hiddenCellAt(9, 4, 3),
        hiddenCellAt(10, 4, 5),
        hiddenCellAt(11, 5, 2),
        hiddenCellAt(12, 5, 4),
    }},
};

const HiddenCell& hiddenCellBySlot(int slot) { return puzzleData.hiddenCells.at(static_cast<std::size_t>(slot - 1)); }

std::optional<int> slotAtTextPosition(int textRow, int textColumn) {
  for (const HiddenCell& cell : puzzleData.hiddenCells)
    if (cell.textRow == textRow && cell.textColumn == textColumn) return cell.slot;
  return std::nullopt;
}

}  // namespace crossnumber
