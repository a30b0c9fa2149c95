// The key loop of the puzzle screen. It polls without waiting, upper-cases each key and dispatches it:
// digits go into the cell under the cursor, Space blanks it, "/" and "?" show the solution, the cursor
// keys move the bar, a pointer press on a hidden cell puts the bar there, Q returns to the main sequence.
// After every key that changed the board the platform is told what it holds.
#include "app/KeyLoop.h"

#include "app/CursorMoves.h"
#include "app/KeyDispatch.h"
#include "display/PointerPress.h"
#include "puzzle/Board.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/BoardRecord.h"
#include "puzzle/CursorBar.h"
#include "puzzle/SolutionView.h"

namespace crossnumber {

namespace {

void placeTextCursor(TextServices& text, const CellCursor& cursor) {
  leaveToPolicy(text.locate(cursor.row, cursor.column));
}

// The bar at the cursor's (new) cell, the old bar already erased.
void drawBarAtCursor(Services& services, CellCursor& cursor) {
  placeTextCursor(services.text, cursor);
  cursor.barX = barXAt(cursor.column);
  cursor.barY = barYAt(cursor.row);
  drawCursorBar(services.graphics, cursor.barX, cursor.barY);
}

void moveBar(Services& services, CellCursor& cursor, Direction direction) {
  eraseCursorBar(services.graphics, cursor.barX, cursor.barY);
  moveCursor(cursor, direction);
  drawBarAtCursor(services, cursor);
}

// A press on a hidden cell brings the bar there as the cursor keys would; anywhere else it does nothing.
void moveBarToPress(Services& services, CellCursor& cursor, GamePixel pixel) {
  std::optional<GridCell> cell = cellAtPixel(pixel.x, pixel.y);
  if (!cell || !isHidden(cell->row, cell->column) || *cell == gridCellOf(cursor)) return;
  eraseCursorBar(services.graphics, cursor.barX, cursor.barY);
  cursor.row = textRowOf(cell->row);
  cursor.column = textColumnOf(cell->column);
  drawBarAtCursor(services, cursor);
}

// Tells the platform what the board holds when that differs from what it was last told.
class BoardReport {
 public:
  BoardReport(Platform& platform, const PuzzleData& puzzle, const EntrySlots& slots, const CellCursor& cursor)
      : platform_(platform), puzzle_(puzzle), slots_(slots), cursor_(cursor) {}

  void tell(BoardScreen screen) {
    BoardRecord record = boardRecordOf(screen, puzzle_, slots_, gridCellOf(cursor_));
    if (told_ && record == last_) return;
    last_ = record;
    told_ = true;
    platform_.describeBoard(record);
  }

 private:
  Platform& platform_;
  const PuzzleData& puzzle_;
  const EntrySlots& slots_;
  const CellCursor& cursor_;
  BoardRecord last_;
  bool told_ = false;
};

}  // namespace

void runKeyLoop(Services& services, const PuzzleData& puzzle, EntrySlots& slots, CellCursor& cursor) {
  TextServices& text = services.text;
  BoardReport report(services.platform, puzzle, slots, cursor);
  cursor = CellCursor{};
  drawCursorBar(services.graphics, cursor.barX, cursor.barY);
  placeTextCursor(text, cursor);
  report.tell(BoardScreen::puzzle);

  for (;;) {
    std::string key = upperCaseKey(text.pollKey());
    switch (classifyKey(key)) {
      case KeyAction::digit:
        leaveToPolicy(text.setTextColor(entryColor));
        text.printText(key);
        placeTextCursor(text, cursor);
        storeEntry(slots, cursor, key);
        break;
      case KeyAction::blank:
        leaveToPolicy(text.setTextColor(shadeColor));
        text.printText(shadeBlock);
        placeTextCursor(text, cursor);
        storeEntry(slots, cursor, key);
        break;
      case KeyAction::solution:
        report.tell(BoardScreen::solution);
        showSolution(services, puzzle, slots, cursor.barX, cursor.barY);
        placeTextCursor(text, cursor);
        break;
      case KeyAction::quit:
        report.tell(BoardScreen::closed);
        return;
      case KeyAction::right:
        moveBar(services, cursor, Direction::right);
        break;
      case KeyAction::left:
        moveBar(services, cursor, Direction::left);
        break;
      case KeyAction::up:
        moveBar(services, cursor, Direction::up);
        break;
      case KeyAction::down:
        moveBar(services, cursor, Direction::down);
        break;
      case KeyAction::press:
        if (auto pixel = pointerPressIn(key)) moveBarToPress(services, cursor, *pixel);
        break;
      case KeyAction::none:
        break;
    }
    report.tell(BoardScreen::puzzle);
  }
}

}  // namespace crossnumber
