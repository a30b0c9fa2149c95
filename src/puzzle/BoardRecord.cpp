// The board record from the puzzle, the entry slots and the cursor.
#include "puzzle/BoardRecord.h"

namespace crossnumber {

BoardRecord boardRecordOf(BoardScreen screen, const PuzzleData& puzzle, const EntrySlots& slots, GridCell cursor,
                          const CellNotes* notes) {
  BoardRecord record;
  record.screen = screen;
  if (screen == BoardScreen::closed) return record;
  for (int row = 1; row <= gridSize; ++row)
    for (int column = 1; column <= gridSize; ++column) {
      BoardCellRecord& cell = record.cells[row - 1][column - 1];
      // The key loop stores one-byte keys only: a digit or the blank.
      if (auto slot = slotAtTextPosition(textRowOf(row), textColumnOf(column))) {
        cell.entry = slots.get(*slot).empty() ? '\0' : slots.get(*slot)[0];
        if (notes) cell.notes = notes->get(*slot);
      } else {
        cell.given = puzzle.solution[row - 1][column - 1];
      }
    }
  record.rowTotals = puzzle.rowTotals;
  record.columnTotals = puzzle.columnTotals;
  record.cursor = cursor;
  if (screen == BoardScreen::solution) record.solution = puzzle.solution;
  return record;
}

}  // namespace crossnumber
