// The key loop of the puzzle screen. It polls without waiting, upper-cases each key and dispatches it:
// digits go into the cell under the cursor, Space blanks it, "/" and "?" show the solution, the cursor
// keys move the bar, Q returns to the main sequence.
#include "app/KeyLoop.h"

#include <algorithm>

#include "app/CursorMoves.h"
#include "app/KeyDispatch.h"
#include "display/Keyboard.h"
#include "puzzle/PuzzleData.h"
#include "puzzle/SolutionView.h"

namespace {

constexpr int entryColour = 11;
constexpr int shadeColour = 15;
constexpr int barColour = 14;
constexpr int eraseColour = 0;

// Byte-wise comparison of unsigned bytes; a prefix sorts before the longer string.
int compareBytes(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void drawBar(GraphicsServices& graphics, const CellCursor& cursor, int colour) {
  graphics.drawLine(cursor.barX, cursor.barY, cursor.barX + 8, cursor.barY, colour, LineKind::line);
}

void placeTextCursor(TextServices& text, const CellCursor& cursor) {
  text.locate(cursor.textRow(), cursor.textColumn());
}

void moveBar(Services& services, CellCursor& cursor, Direction direction) {
  drawBar(services.graphics, cursor, eraseColour);
  moveCursor(cursor, direction);
  placeTextCursor(services.text, cursor);
  cursor.barX = static_cast<int16_t>(8 * cursor.textColumn() - 8);
  cursor.barY = static_cast<int16_t>(16 * cursor.textRow() - 54);
  drawBar(services.graphics, cursor, barColour);
}

}  // namespace

std::string upperCaseKey(std::string key) {
  for (char& byte : key)
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 0x20);
  return key;
}

KeyAction classifyKey(std::string_view key) {
  // The platform gives no longer key that starts with a digit; the length check keeps any such string
  // out of the cell and its slot all the same.
  if (compareBytes(key, "1") >= 0 && compareBytes(key, "9") <= 0 && key.size() == 1) return KeyAction::digit;
  if (key == " ") return KeyAction::blank;
  if (key == "/" || key == "?") return KeyAction::solution;
  if (key == "Q") return KeyAction::quit;
  if (key == keys::right) return KeyAction::right;
  if (key == keys::left) return KeyAction::left;
  if (key == keys::up) return KeyAction::up;
  if (key == keys::down) return KeyAction::down;
  return KeyAction::none;
}

void storeEntry(EntrySlots& slots, const CellCursor& cursor, const std::string& key) {
  if (auto slot = slotAtTextPosition(cursor.textRow(), cursor.textColumn())) slots.set(*slot, key);
}

void runKeyLoop(Services& services, EntrySlots& slots, CellCursor& cursor) {
  TextServices& text = services.text;
  cursor = CellCursor{};
  drawBar(services.graphics, cursor, barColour);
  placeTextCursor(text, cursor);

  for (;;) {
    std::string key = upperCaseKey(text.pollKey());
    switch (classifyKey(key)) {
      case KeyAction::digit:
        text.setTextColor(entryColour);
        text.printText(key);
        placeTextCursor(text, cursor);
        storeEntry(slots, cursor, key);
        break;
      case KeyAction::blank:
        text.setTextColor(shadeColour);
        text.printText("\xB0");
        placeTextCursor(text, cursor);
        storeEntry(slots, cursor, key);
        break;
      case KeyAction::solution:
        showSolution(services, slots, cursor.barX, cursor.barY);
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
