/*
 * Builds the English sentences a screen reader speaks by joining fixed phrases from one table with
 * the digits, totals and text of a view. Small builders feed larger ones: a cell's words and its
 * place make a position, which opens a move or another puzzle's announcement, while headers open
 * the names of table rows. Nothing is kept between calls, so words about a move or the aids need
 * the earlier state passed in beside the later view. Rows and columns passed in count from 1, the
 * arrays from 0.
 */
#include "ReaderWords.h"

namespace crossnumber {

// Blanks and commas at the ends of phrases are part of them, because the sentences join most
// pieces without adding any. The initialisers must follow the order of the struct's fields, and a
// field left out would be a null pointer, which string concatenation cannot take.
const ReaderPhrases readerPhrases = {
    .titleHeading = "Title screen",
    .puzzleHeading = "Puzzle screen",
    .closingHeading = "Closing screen",
    .boardLabel = "Board",
    .rowTotalsCorner = "Row totals",
    .rowTotal = "row total ",
    .columnTotal = "column total ",
    .solvedTotal = "total ",
    .hidden = "hidden, ",
    .empty = "empty",
    .where = "row %r, column %c",
    .digitIn = " in ",
    .blankIn = "Blank in ",
    .movedRowTotal = "Row total ",
    .movedColumnTotal = "Column total ",
    .solvedRow = "Row ",
    .solvedColumnTotals = "Column totals: ",
    .boardAgain = "The board again. ",
    .gameEnded = "The game has ended.",
    .puzzleNumber = "Puzzle #",
    .undone = "Undone: ",
    .redone = "Redone: ",
    .noneDiffers = "No entry differs from the solution",
    .oneDiffers = "1 entry differs from the solution",
    .manyDiffer = " entries differ from the solution",
    .solved = "Solved",
    .notes = "notes ",
    .noNotes = "no notes",
    .noteMode = "Note mode: digits are notes",
    .entryMode = "Entry mode",
    .hint = "Hint: ",
    .hintPutsIn = "H again puts it in",
    .hintBlanks = "H again blanks it",
};

namespace {

// Changes only a first letter from a to z, so a text opening with a digit or an empty one comes
// back as it was.
std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

std::string cellWords(const ReaderCell& cell) {
  std::string digit = cell.digit ? std::string(1, cell.digit) : std::string();
  if (!cell.hidden) return digit;
  if (cell.digit) return readerPhrases.hidden + digit;
  std::string notes = noteWords(cell);
  // One operand is made a std::string because two char pointers cannot be added.
  return readerPhrases.hidden + std::string(readerPhrases.empty) + (notes.empty() ? "" : ", " + notes);
}

std::string noteWords(const ReaderCell& cell) {
  if (!cell.hidden || cell.digit || !cell.notes) return {};
  std::string said = readerPhrases.notes;
  // The text still equals the bare phrase only before the first digit, so that digit gets no
  // comma: 1 and 5 give "notes 1, 5".
  for (int digit : noteDigitList(cell.notes)) said += (said == readerPhrases.notes ? "" : ", ") + std::to_string(digit);
  return said;
}

// Fills the pattern by copying it character by character: row 2, column 3 gives "row 2, column 3".
// A '%' not followed by r or c is copied as it stands.
std::string whereWords(GridCell cell) {
  std::string out;
  for (const char* p = readerPhrases.where; *p; ++p) {
    if (p[0] == '%' && p[1] == 'r') {
      out += std::to_string(cell.row);
      ++p;
    } else if (p[0] == '%' && p[1] == 'c') {
      out += std::to_string(cell.column);
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

std::string cellPositionWords(const BoardView& board, GridCell cell) {
  const ReaderCell& held = board.at(cell);
  // The solved grid bypasses cellWords, since its solution cells are still marked hidden and would
  // read "hidden, 5".
  return capitalised(whereWords(cell)) + ", " + (board.solved ? std::string(1, held.digit) : cellWords(held));
}

std::string positionWords(const BoardView& board) { return cellPositionWords(board, board.cursor); }

// From row 1, column 1 to row 1, column 2 only the column total follows the position; a diagonal
// move gives both, the row's first.
std::string moveWords(GridCell from, const BoardView& board) {
  std::string said = positionWords(board);
  if (from.row != board.cursor.row)
    said += ". " + (readerPhrases.movedRowTotal + std::to_string(board.rowTotals[board.cursor.row - 1]));
  if (from.column != board.cursor.column)
    said += ". " + (readerPhrases.movedColumnTotal + std::to_string(board.columnTotals[board.cursor.column - 1]));
  return said;
}

std::string entryWords(const BoardView& board, GridCell cell) {
  char digit = board.at(cell).digit;
  return digit ? std::string(1, digit) + readerPhrases.digitIn + whereWords(cell)
               : readerPhrases.blankIn + whereWords(cell);
}

// A cell holding a digit also reads as having no notes, because noteWords returns nothing for it.
std::string notesChangeWords(const BoardView& board, GridCell cell) {
  std::string notes = noteWords(board.at(cell));
  return capitalised(notes.empty() ? std::string(readerPhrases.noNotes) : notes) + readerPhrases.digitIn +
         whereWords(cell);
}

// Needs a solved view, where every cell has a digit; elsewhere an empty cell would put a zero
// character into the words.
std::string solvedWords(const BoardView& board) {
  std::string said;
  for (int r = 0; r < gridSize; ++r) {
    said += (r ? ". " : "") + (readerPhrases.solvedRow + std::to_string(r + 1)) + ": ";
    for (int c = 0; c < gridSize; ++c) said += std::string(1, board.cells[r][c].digit) + "; ";
    said += readerPhrases.solvedTotal + std::to_string(board.rowTotals[r]);
  }
  said += std::string(". ") + readerPhrases.solvedColumnTotals;
  for (int c = 0; c < gridSize; ++c) said += (c ? ", " : "") + std::to_string(board.columnTotals[c]);
  return said;
}

// The puzzle test must match the one in aidWords, or entries would go unsaid with nothing said in
// their place. Aids that have just come on do not count as another puzzle.
bool aidsSpeakForTheEntries(const BoardView& before, const BoardView& after) {
  if (!after.aids) return false;
  return after.aids->step != BoardAidsRecord::Step::none || (before.aids && before.aids->puzzle != after.aids->puzzle);
}

std::string aidWords(const BoardView& before, const BoardView& after) {
  if (!after.aids) return {};
  const BoardAidsRecord& now = *after.aids;
  // With no aids before, a default record stands in, so the comparisons below still work.
  const BoardAidsRecord was = before.aids.value_or(BoardAidsRecord{});
  std::string said;
  auto add = [&](const std::string& words) { said += (said.empty() ? "" : ". ") + words; };
  if (before.aids && now.puzzle != was.puzzle)
    add(readerPhrases.puzzleNumber + std::to_string(now.puzzle) + ". " + positionWords(after));
  // The step is not compared with the one before, as two undos in a row carry the same kind; every
  // call whose later view has a step says it.
  if (now.step != BoardAidsRecord::Step::none) {
    const bool digit = now.stepEntry >= '1' && now.stepEntry <= '9';
    add((now.step == BoardAidsRecord::Step::undone ? readerPhrases.undone : readerPhrases.redone) +
        whereWords(now.stepCell) + ", " + (digit ? std::string(1, now.stepEntry) : std::string(readerPhrases.empty)));
  }
  // Said only when the check comes up, not while it stays or when it goes.
  if (now.checkShown && !was.checkShown) {
    int count = 0;
    for (const auto& row : now.differing)
      for (bool differs : row) count += differs;
    add(count == 0   ? std::string(readerPhrases.noneDiffers)
        : count == 1 ? std::string(readerPhrases.oneDiffers)
                     : std::to_string(count) + readerPhrases.manyDiffer);
  }
  if (now.solved && !was.solved) add(readerPhrases.solved);
  // Unlike the check, solved and hint words, this one speaks on a change in either direction.
  if (now.noteMode != was.noteMode) add(now.noteMode ? readerPhrases.noteMode : readerPhrases.entryMode);
  if (now.hintShown && !was.hintShown)
    add(readerPhrases.hint + now.hintReason + (now.hintDetail.empty() ? "" : ", " + now.hintDetail) + ". " +
        (now.hintWrongEntry ? readerPhrases.hintBlanks : readerPhrases.hintPutsIn));
  return said;
}

std::string rowHeaderWords(const BoardView& board, int row) {
  return (board.solved ? readerPhrases.solvedTotal : readerPhrases.rowTotal) + std::to_string(board.rowTotals[row - 1]);
}

std::string columnHeaderWords(const BoardView& board, int column) {
  return (board.solved ? readerPhrases.solvedTotal : readerPhrases.columnTotal) +
         std::to_string(board.columnTotals[column - 1]);
}

std::string rowNameWords(const BoardView& board, int row) {
  std::string name = rowHeaderWords(board, row);
  for (int c = 0; c < gridSize; ++c) {
    const ReaderCell& cell = board.cells[row - 1][c];
    name += ", " + (board.solved ? std::string(1, cell.digit) : cellWords(cell));
  }
  return name;
}

std::string columnHeadersNameWords(const BoardView& board) {
  std::string name = readerPhrases.rowTotalsCorner;
  for (int c = 1; c <= gridSize; ++c) name += ", " + columnHeaderWords(board, c);
  return name;
}

// Without a default label, a compiler can warn when a new kind has no case.
std::string headingWords(ScreenKind kind) {
  switch (kind) {
    case ScreenKind::title:
      return readerPhrases.titleHeading;
    case ScreenKind::board:
    case ScreenKind::solution:
      return readerPhrases.puzzleHeading;
    case ScreenKind::closing:
      return readerPhrases.closingHeading;
  }
  return {};
}

std::string lineWords(const TextLine& line) {
  std::string said;
  for (const std::string& phrase : line.phrases) said += (said.empty() ? "" : ", ") + phrase;
  return said;
}

std::string headerWords(const ScreenView& view) {
  for (const TextPart& part : view.parts) {
    // Skips the board's marker and blocks without words, so the first block with lines supplies
    // the header.
    if (part.board || part.lines.empty()) continue;
    std::string said;
    for (const TextLine& line : part.lines) said += (said.empty() ? "" : ", ") + lineWords(line);
    return said;
  }
  return {};
}

}  // namespace crossnumber
