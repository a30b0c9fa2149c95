// The key loop of the puzzle screen. It polls without waiting, upper-cases each key and dispatches it:
// digits go into the cell under the cursor, Space blanks it, "/" and "?" show the solution, the cursor
// keys move the bar, Q returns to the main sequence.
#include "app/KeyLoop.h"

#include "app/CursorMoves.h"
#include "app/KeyDispatch.h"
#include "board/Board.h"
#include "board/CursorBar.h"
#include "board/SolutionView.h"
#include "puzzle/BoardGeometry.h"

namespace crossnumber {

namespace {

void placeTextCursor(TextServices& text, const CellCursor& cursor) {
  leaveToPolicy(text.locate(cursor.row, cursor.column));
}

void moveBar(Services& services, CellCursor& cursor, Direction direction) {
  eraseCursorBar(services.graphics, cursor.barX, cursor.barY);
  moveCursor(cursor, direction);
  placeTextCursor(services.text, cursor);
  cursor.barX = barXAt(cursor.column);
  cursor.barY = barYAt(cursor.row);
  drawCursorBar(services.graphics, cursor.barX, cursor.barY);
}

}  // namespace

void runKeyLoop(Services& services, const PuzzleData& puzzle, EntrySlots& slots, CellCursor& cursor) {
  TextServices& text = services.text;
  cursor = CellCursor{};
  drawCursorBar(services.graphics, cursor.barX, cursor.barY);
  placeTextCursor(text, cursor);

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
        showSolution(services, puzzle, slots, cursor.barX, cursor.barY);
        placeTextCursor(text, cursor);
        break;
      case KeyAction::quit:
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
      case KeyAction::none:
        break;
    }
  }
}

}  // namespace crossnumber
