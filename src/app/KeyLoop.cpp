// The key loop of the puzzle screen. It polls without waiting, upper-cases each key and dispatches it:
// digits go into the cell under the cursor, Space blanks it, "/" and "?" show the solution, the cursor
// keys move the bar, a pointer press on a hidden cell puts the bar there, Q returns to the main sequence.
// After every key it acts on the platform is told what the board holds. With the aids on, the keys that
// the 1995 loop passes over may be theirs (PlayerAids.h).
#include "app/KeyLoop.h"

#include "app/CursorMoves.h"
#include "app/KeyDispatch.h"
#include "board/Board.h"
#include "board/CursorBar.h"
#include "board/EntryPrint.h"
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
               const CellCursor& cursor, const PuzzleAids* aids) {
  BoardRecord record = boardRecordOf(screen, puzzle, slots, gridCellOf(cursor));
  if (aids && screen != BoardScreen::closed) record.aids = aids->record(slots);
  services.platform.describeBoard(record);
}

// An undone or redone change: the bar goes to its cell, which shows the entry now in force.
void showStep(Services& services, CellCursor& cursor, const EntryChange& change, char entry) {
  const HiddenCell& cell = hiddenCellBySlot(change.slot);
  eraseCursorBar(services.graphics, cursor.barX, cursor.barY);
  cursor.row = cell.textRow;
  cursor.column = cell.textColumn;
  printEntry(services.text, change.slot, entry, entryColor);
  drawBarAtCursor(services, cursor);
}

// What an aid's key does (undo at the start and redo at the end do nothing).
void actOnAidKey(Services& services, PuzzleAids& aids, AidKeyAction action, EntrySlots& slots, CellCursor& cursor) {
  switch (action) {
    case AidKeyAction::undo:
      if (auto change = aids.undo(services, slots)) showStep(services, cursor, *change, change->before);
      break;
    case AidKeyAction::redo:
      if (auto change = aids.redo(services, slots)) showStep(services, cursor, *change, change->after);
      break;
    case AidKeyAction::check:
      aids.check(services, slots);
      placeTextCursor(services.text, cursor);
      break;
    case AidKeyAction::nextPuzzle:
    case AidKeyAction::previousPuzzle:
    case AidKeyAction::none:
      break;
  }
}

// The entry key stored in the cell under the cursor, handed on to the aids with what was there before.
void storeAndTell(Services& services, EntrySlots& slots, const CellCursor& cursor, const std::string& key,
                  PuzzleAids* aids) {
  std::optional<int> slot = slotAtTextPosition(cursor.row, cursor.column);
  char before = slot ? entryOf(slots, *slot) : '\0';
  storeEntry(slots, cursor, key);
  if (!aids || !slot) return;
  // The aids may have drawn in the panel (the puzzle solved): the text cursor goes back to the cell.
  aids->entryStored(services, slots, *slot, before);
  placeTextCursor(services.text, cursor);
}

}  // namespace

KeyLoopEnd runKeyLoop(Services& services, const PuzzleData& puzzle, EntrySlots& slots, CellCursor& cursor,
                      PuzzleAids* aids) {
  TextServices& text = services.text;
  cursor = CellCursor{};
  drawCursorBar(services.graphics, cursor.barX, cursor.barY);
  placeTextCursor(text, cursor);
  tellBoard(services, BoardScreen::puzzle, puzzle, slots, cursor, aids);

  for (;;) {
    std::string key = upperCaseKey(text.pollKey());
    if (aids && !key.empty()) {
      aids->beforeKey(services, slots);
      placeTextCursor(text, cursor);
    }
    switch (classifyKey(key)) {
      case KeyAction::digit:
        leaveToPolicy(text.setTextColor(entryColor));
        text.printText(key);
        placeTextCursor(text, cursor);
        storeAndTell(services, slots, cursor, key, aids);
        break;
      case KeyAction::blank:
        leaveToPolicy(text.setTextColor(shadeColor));
        text.printText(shadeBlock);
        placeTextCursor(text, cursor);
        storeAndTell(services, slots, cursor, key, aids);
        break;
      case KeyAction::solution:
        tellBoard(services, BoardScreen::solution, puzzle, slots, cursor, aids);
        showSolution(services, puzzle, slots, cursor.barX, cursor.barY);
        placeTextCursor(text, cursor);
        break;
      case KeyAction::quit:
        tellBoard(services, BoardScreen::closed, puzzle, slots, cursor, aids);
        return KeyLoopEnd::quit;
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
      case KeyAction::none: {
        if (!aids) continue;
        AidKeyAction action = classifyAidKey(key);
        if (action == AidKeyAction::nextPuzzle) return KeyLoopEnd::nextPuzzle;
        if (action == AidKeyAction::previousPuzzle) return KeyLoopEnd::previousPuzzle;
        actOnAidKey(services, *aids, action, slots, cursor);
        // Any other key is told too, even one that did nothing: it took a check or a step away.
        if (key.empty()) continue;
        break;
      }
    }
    tellBoard(services, BoardScreen::puzzle, puzzle, slots, cursor, aids);
  }
}

}  // namespace crossnumber
