/*
 * Turns changes of the screen and of the board record into words for a screen reader.
 * screenChanged compares each view with the one before and returns words to say at once or, after
 * a move alone, once the cursor rests. Keys that leave the screen as it was take another path:
 * keyTaken remembers the key and the next boardHanded uses it up. That path also needs the view
 * kept by screenChanged, and is silent unless it shows the board.
 */
#include "Narrator.h"

#include "ReaderWords.h"

namespace crossnumber {

Narrator::Said Narrator::screenChanged(const ScreenView& view, double nowMs) {
  // Has to run before the reset below. With moves at 0 and 100 ms the first was never spoken, so
  // announced_ stays and the second is worded from the older cell; at 250 ms or later the first
  // counts as heard.
  if (waiting_ && nowMs - waitingSince_ >= settleMs) announced_ = *waiting_;
  waiting_.reset();
  std::optional<ScreenView> before = std::move(last_);
  last_ = view;
  Said said;
  if (!before || before->kind == view.kind) {
    if (!before || view.kind != ScreenKind::board) return said;
    const BoardView& was = *before->board;
    const BoardView& now = *view.board;
    const std::string aided = aidWords(was, now);
    if (aidsSpeakForTheEntries(was, now)) {
      said.now = aided;
      announced_ = now.cursor;
      return said;
    }
    for (int r = 1; r <= gridSize; ++r)
      for (int c = 1; c <= gridSize; ++c) {
        GridCell cell{r, c};
        if (!now.at(cell).hidden) continue;
        if (was.at(cell).digit != now.at(cell).digit)
          said.now += (said.now.empty() ? "" : ". ") + entryWords(now, cell);
        else if (noteWords(was.at(cell)) != noteWords(now.at(cell)))
          said.now += (said.now.empty() ? "" : ". ") + notesChangeWords(now, cell);
      }
    if (!aided.empty()) said.now += (said.now.empty() ? "" : ". ") + aided;
    if (!said.now.empty()) {
      // An entry can come with a cursor move; both are then said at once, and nothing is left
      // waiting.
      if (announced_ != now.cursor) said.now += ". " + moveWords(announced_, now);
      announced_ = now.cursor;
    } else if (announced_ != now.cursor) {
      said.whenStill = moveWords(announced_, now);
      said.stillAt = now.cursor;
      waiting_ = now.cursor;
      waitingSince_ = nowMs;
    }
    return said;
  }
  if (view.board) announced_ = view.board->cursor;
  switch (view.kind) {
    case ScreenKind::board:
      said.now =
          (before->kind == ScreenKind::solution ? std::string(readerPhrases.boardAgain) : headerWords(view) + ". ") +
          positionWords(*view.board);
      break;
    case ScreenKind::solution:
      said.now = view.board->caption + ". " + solvedWords(*view.board) + ". " + view.board->prompt;
      break;
    case ScreenKind::closing:
      said.now = readerPhrases.gameEnded;
      break;
    case ScreenKind::title:
      break;
  }
  return said;
}

void Narrator::keyTaken(std::string_view bytes) {
  key_ = bytes.size() == 1 && (bytes[0] == ' ' || (bytes[0] >= '1' && bytes[0] <= '9')) ? bytes[0] : '\0';
}

std::string Narrator::boardHanded(const BoardRecord& record) {
  // A blank typed on a cell never typed into changes the record, not what the reader hears; nor does the
  // aids' part, whose step and check the key took away.
  auto heard = [](const BoardRecord& of) {
    BoardView board = boardViewOf(of);
    board.aids.reset();
    return board;
  };
  const bool unchanged = record_ && heard(*record_) == heard(record);
  const char key = key_;
  record_ = record;
  // Cleared before any return, so a key answers for one record only.
  key_ = '\0';
  if (!unchanged || !key || record.screen != BoardScreen::puzzle || !last_ || last_->kind != ScreenKind::board)
    return {};
  const BoardCellRecord& cell = record.cells[record.cursor.row - 1][record.cursor.column - 1];
  if (cell.given) return {};
  // Covers '\0' as well as ' ', so Space on a cell never typed into is still answered.
  const bool blank = cell.entry < '1' || cell.entry > '9';
  if ((key == ' ' && blank) || key == cell.entry) return entryWords(boardViewOf(record), record.cursor);
  return {};
}

}  // namespace crossnumber
