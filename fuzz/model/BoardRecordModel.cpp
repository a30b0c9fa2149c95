// The model's board record and the words for where the game's differs from it.
#include "BoardRecordModel.h"

namespace crossnumber::model {

namespace {

const char* screenName(BoardScreen screen) {
  switch (screen) {
    case BoardScreen::puzzle:
      return "the puzzle screen";
    case BoardScreen::solution:
      return "the solution view";
    case BoardScreen::closed:
      return "closed";
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // new screen; a value outside the enumerators ends here instead of running off the function.
  return "an unknown screen";
}

// A hidden cell's slot: the one whose text position is the cell's.
int slotOfGridCell(int gridRow, int gridColumn) {
  // Text rows step by 2 and columns by 4 because grid lines lie between the cells: grid cell (1,
  // 1) is text row 7, column 7, and (5, 5) is row 15, column 23.
  const TextPosition cell{5 + 2 * gridRow, 3 + 4 * gridColumn};
  for (int slot = 1; slot <= PuzzleScreenModel::slots; ++slot)
    if (PuzzleScreenModel::cellOfSlot(slot) == cell) return slot;
  // Slots count from 1, so 0 can stand for no slot. The caller asks only for cells that
  // hiddenInSeries calls hidden.
  return 0;
}

// The zero is caught first, since it would put a NUL byte into the message; a blanked cell shows
// as ' ' in quotes.
std::string entryText(char entry) {
  if (entry == '\0') return "none";
  return "'" + std::string(1, entry) + "'";
}

std::string cellName(int row, int column) { return "(" + std::to_string(row) + ", " + std::to_string(column) + ")"; }

}  // namespace

BoardRecord expectedBoardRecord(const PuzzleScreenModel& screen) {
  BoardRecord record;
  // After quitting, the other fields keep their defaults, so a board handed over with leftovers in
  // them does not pass for a closed one.
  if (screen.quit()) {
    record.screen = BoardScreen::closed;
    return record;
  }
  record.screen = screen.showingSolution() ? BoardScreen::solution : BoardScreen::puzzle;
  const ModelPuzzle& puzzle = screen.puzzle();
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 5; ++column) {
      BoardCellRecord& cell = record.cells[row - 1][column - 1];
      // Each cell gets either its entry or its given digit, and the other field stays at its
      // default; that is how the record tells hidden cells from given ones.
      if (hiddenInSeries(row, column)) {
        const std::string& entry = screen.entry(slotOfGridCell(row, column));
        cell.entry = entry.empty() ? '\0' : entry[0];
      } else {
        cell.given = puzzle.solution[row - 1][column - 1];
      }
      if (screen.showingSolution()) record.solution[row - 1][column - 1] = puzzle.solution[row - 1][column - 1];
    }
    // The grid is square, so the row counter also serves as the column number for the column
    // totals.
    record.rowTotals[row - 1] = puzzle.rowTotal(row);
    record.columnTotals[row - 1] = puzzle.columnTotal(row);
  }
  const TextPosition cursor = screen.cursor();
  // The inverse of the mapping in slotOfGridCell: a cursor at text row 9, column 15 gives grid
  // cell (2, 3).
  record.cursor = {(cursor.row - 5) / 2, (cursor.column - 3) / 4};
  if (screen.aids()) {
    BoardAidsRecord aids;
    aids.puzzle = puzzle.number;
    aids.solved = screen.solved();
    aids.checkShown = screen.checkShown();
    for (int slot = 1; slot <= PuzzleScreenModel::slots; ++slot) {
      const TextPosition cell = PuzzleScreenModel::cellOfSlot(slot);
      // The array counts from 0, hence the extra 1 taken off: text row 9, column 15 sets
      // differing[1][2].
      aids.differing[(cell.row - 5) / 2 - 1][(cell.column - 3) / 4 - 1] = screen.differs(slot);
    }
    // The step's slot is read only when there is a step; without one the step's cell and entry
    // stay at their defaults.
    if (screen.step() != PuzzleScreenModel::Step::none) {
      aids.step = screen.step() == PuzzleScreenModel::Step::undone ? BoardAidsRecord::Step::undone
                                                                   : BoardAidsRecord::Step::redone;
      const TextPosition cell = PuzzleScreenModel::cellOfSlot(screen.stepSlot());
      aids.stepCell = {(cell.row - 5) / 2, (cell.column - 3) / 4};
      // The entry is the one in the slot now, after the undo or redo.
      const std::string& entry = screen.entry(screen.stepSlot());
      aids.stepEntry = entry.empty() ? '\0' : entry[0];
    }
    record.aids = aids;
  }
  return record;
}

std::string boardRecordMismatch(const BoardRecord& handed, const PuzzleScreenModel& screen) {
  const BoardRecord expected = expectedBoardRecord(screen);
  // This comparison alone decides whether the records match; the tests below only find words for
  // the difference.
  if (handed == expected) return {};
  const std::string prefix = "the board record ";
  // The screen comes first because a closed record differs from an open one nearly everywhere, and
  // a message about a digit would hide the cause.
  if (handed.screen != expected.screen)
    return prefix + "says " + screenName(handed.screen) + ", the model has " + screenName(expected.screen);
  for (int row = 1; row <= 5; ++row)
    for (int column = 1; column <= 5; ++column) {
      const BoardCellRecord &got = handed.cells[row - 1][column - 1], &want = expected.cells[row - 1][column - 1];
      if (got.given != want.given)
        return prefix + "gives cell " + cellName(row, column) + " the digit " + std::to_string(got.given) +
               ", the model " + std::to_string(want.given);
      if (got.entry != want.entry)
        return prefix + "has the entry " + entryText(got.entry) + " in cell " + cellName(row, column) + ", the model " +
               entryText(want.entry);
    }
  for (int i = 0; i < 5; ++i) {
    if (handed.rowTotals[i] != expected.rowTotals[i])
      return prefix + "has row " + std::to_string(i + 1) + "'s total " + std::to_string(handed.rowTotals[i]) +
             ", the model " + std::to_string(expected.rowTotals[i]);
    if (handed.columnTotals[i] != expected.columnTotals[i])
      return prefix + "has column " + std::to_string(i + 1) + "'s total " + std::to_string(handed.columnTotals[i]) +
             ", the model " + std::to_string(expected.columnTotals[i]);
  }
  if (handed.cursor != expected.cursor)
    return prefix + "has the cursor on " + cellName(handed.cursor.row, handed.cursor.column) + ", the model on " +
           cellName(expected.cursor.row, expected.cursor.column);
  for (int row = 1; row <= 5; ++row)
    for (int column = 1; column <= 5; ++column)
      if (handed.solution[row - 1][column - 1] != expected.solution[row - 1][column - 1])
        return prefix + "has " + std::to_string(handed.solution[row - 1][column - 1]) + " as the solution of cell " +
               cellName(row, column) + ", the model " + std::to_string(expected.solution[row - 1][column - 1]);
  // Presence is settled before either optional is dereferenced.
  if (handed.aids.has_value() != expected.aids.has_value())
    return prefix + (handed.aids ? "has" : "lacks") + " the aids' part, the model " + (expected.aids ? "has" : "not");
  if (handed.aids && expected.aids) {
    const BoardAidsRecord &got = *handed.aids, &want = *expected.aids;
    if (got.solved != want.solved) return prefix + "says solved " + std::to_string(got.solved) + ", the model not";
    if (got.checkShown != want.checkShown || got.differing != want.differing)
      return prefix + "has another check shown than the model";
    if (got.step != want.step ||
        (got.step != BoardAidsRecord::Step::none && (got.stepCell != want.stepCell || got.stepEntry != want.stepEntry)))
      return prefix + "tells another step of undo or redo than the model";
    if (got.puzzle != want.puzzle) return prefix + "names puzzle #" + std::to_string(got.puzzle);
  }
  // Reached when the records are unequal but no test above names the field. The text must not be
  // empty, as an empty one means a match.
  return prefix + "differs from the model's";
}

}  // namespace crossnumber::model
