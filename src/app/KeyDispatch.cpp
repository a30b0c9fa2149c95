// Key dispatch: upper-casing and classifying a polled key by its bytes, and storing an entry in its slot.
#include "app/KeyDispatch.h"

#include <algorithm>

#include "display/Keyboard.h"
#include "display/PointerPress.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

namespace {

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
  if (pointerPressIn(key)) return KeyAction::press;
  return KeyAction::none;
}

AidKeyAction classifyAidKey(std::string_view key) {
  constexpr char controlZ = 0x1A;
  constexpr char controlY = 0x19;
  if (key == "U" || key == std::string_view(&controlZ, 1)) return AidKeyAction::undo;
  if (key == "R" || key == std::string_view(&controlY, 1)) return AidKeyAction::redo;
  if (key == "C") return AidKeyAction::check;
  if (key == twoByteKey(ScanCode::pageDown)) return AidKeyAction::nextPuzzle;
  if (key == twoByteKey(ScanCode::pageUp)) return AidKeyAction::previousPuzzle;
  return AidKeyAction::none;
}

void storeEntry(EntrySlots& slots, const CellCursor& cursor, const std::string& key) {
  if (auto slot = slotAtTextPosition(cursor.row, cursor.column)) slots.set(*slot, key);
}

}  // namespace crossnumber
