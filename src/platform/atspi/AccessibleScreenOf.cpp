/*
 * Turns the reader's view of a screen into plain words: a kind, a heading, lines and, where the
 * view has a board, a table. It keeps no state of its own; the caller passes in the screen it
 * handed over last, which matters only from one title to the next.
 */
#include "AccessibleScreenOf.h"

#include "reader/ReaderWords.h"

namespace crossnumber {

namespace {

AccessibleScreenKind kindOf(ScreenKind kind) {
  switch (kind) {
    case ScreenKind::title:
      return AccessibleScreenKind::title;
    case ScreenKind::board:
      return AccessibleScreenKind::board;
    case ScreenKind::solution:
      return AccessibleScreenKind::solution;
    case ScreenKind::closing:
      return AccessibleScreenKind::closing;
  }
  return AccessibleScreenKind::title;
}

AccessibleTable tableOf(const BoardView& board) {
  AccessibleTable table;
  table.name = board.solved ? board.caption : readerPhrases.boardLabel;
  // The board counts rows and columns from 1 and the arrays from 0, so cell {2, 3} fills
  // cells[1][2]. gridSize must not exceed accessibleGridSize, which sizes the arrays.
  for (int i = 1; i <= gridSize; ++i) {
    table.columnHeaders[static_cast<std::size_t>(i - 1)] = columnHeaderWords(board, i);
    table.rowHeaders[static_cast<std::size_t>(i - 1)] = rowHeaderWords(board, i);
  }
  for (int r = 1; r <= gridSize; ++r)
    for (int c = 1; c <= gridSize; ++c) {
      const ReaderCell& cell = board.at({r, c});
      AccessibleCell& to = table.cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      to.name = cellPositionWords(board, {r, c});
      to.text = board.solved ? std::string(1, cell.digit) : cellWords(cell);
      to.readOnly = board.solved || !cell.hidden;
    }
  if (!board.solved) {
    table.cursorRow = board.cursor.row;
    table.cursorColumn = board.cursor.column;
  }
  return table;
}

// One greedy pass that keeps the order: {A, C} is found in {A, B, C}, while {C, A} matches only
// its C and fails. An empty `part` gives true.
bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t at = 0;
  for (const std::string& line : whole)
    if (at < part.size() && part[at] == line) ++at;
  return at == part.size();
}

}  // namespace

AccessibleScreen accessibleScreenOf(const ScreenView& view, const AccessibleScreen* before) {
  AccessibleScreen screen;
  screen.kind = kindOf(view.kind);
  screen.heading = headingWords(view.kind);
  // A solved board's caption and prompt go in ahead of the lines from the view's parts.
  if (view.board && view.board->solved) {
    screen.lines.push_back(view.board->caption);
    screen.lines.push_back(view.board->prompt);
  }
  for (const TextPart& part : view.parts)
    for (const TextLine& line : part.lines) screen.lines.push_back(lineWords(line));
  if (view.board) screen.table = tableOf(*view.board);
  // The title with its prompt out reads as the title with it.
  if (before && before->kind == AccessibleScreenKind::title && screen.kind == AccessibleScreenKind::title &&
      screen.lines.size() < before->lines.size() && isSubsequence(screen.lines, before->lines))
    screen.lines = before->lines;
  return screen;
}

}  // namespace crossnumber
