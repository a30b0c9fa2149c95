// The key loop of the puzzle screen. It polls without waiting, upper-cases each key and dispatches it:
// digits go into the cell under the cursor, Space blanks it, "/" and "?" show the solution, the cursor
// keys move the bar, a pointer press on a hidden cell puts the bar there, Q returns to the main sequence.
// After every key it acts on the platform is told what the board holds.
#include "app/KeyLoop.h"

#include "app/CursorMoves.h"
#include "app/KeyDispatch.h"
#include "board/Board.h"
#include "board/CursorBar.h"
#include "board/SolutionView.h"
#include "display/PointerPress.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/BoardRecord.h"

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

// Tells the platform what the board holds; the platform passes over a record that did not change.
void tellBoard(Services& services, BoardScreen screen, const PuzzleData& puzzle, const EntrySlots& slots,
               const CellCursor& cursor) {
  services.platform.describeBoard(boardRecordOf(screen, puzzle, slots, gridCellOf(cursor)));
}

}  // namespace

void runKeyLoop(Services& services, const PuzzleData& puzzle, EntrySlots& slots, CellCursor& cursor) {
  TextServices& text = services.text;
  cursor = CellCursor{};
  drawCursorBar(services.graphics, cursor.barX, cursor.barY);
  placeTextCursor(text, cursor);
  tellBoard(services, BoardScreen::puzzle, puzzle, slots, cursor);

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
        tellBoard(services, BoardScreen::solution, puzzle, slots, cursor);
        showSolution(services, puzzle, slots, cursor.barX, cursor.barY);
        placeTextCursor(text, cursor);
        break;
      case KeyAction::quit:
        tellBoard(services, BoardScreen::closed, puzzle, slots, cursor);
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
        continue;
    }
    tellBoard(services, BoardScreen::puzzle, puzzle, slots, cursor);
  }
}

}  // namespace crossnumber
