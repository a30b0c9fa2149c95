// How the key loop reads a key: upper-casing, the order of the tests, and where an entry is stored.
#pragma once

#include <string>
#include <string_view>

#include "app/CellCursor.h"
#include "puzzle/EntrySlots.h"

namespace crossnumber {

// Every byte "a" to "z" becomes its capital, in both bytes of a two-byte key; all other bytes stay.
std::string upperCaseKey(std::string key);

enum class KeyAction { digit, blank, solution, quit, right, left, up, down, press, none };

// The first test that matches an (upper-cased) key decides: digit, Space, "/" or "?", "Q", then the
// cursor codes Right, Left, Up, Down, then a pointer press (display/PointerPress.h); anything else, an
// empty poll included, does nothing.
KeyAction classifyKey(std::string_view key);

// The player aids' keys, tested only with the aids on and only for a key that classifyKey passes over:
// U or Ctrl+Z (byte 0x1A) undo, R or Ctrl+Y (0x19) redo, C checks, Page Down and Page Up go to the next
// and the previous puzzle of the series.
enum class AidKeyAction { undo, redo, check, nextPuzzle, previousPuzzle, none };
AidKeyAction classifyAidKey(std::string_view key);

// Stores the key in the slot of the hidden cell under the cursor; a position with no slot stores nothing.
void storeEntry(EntrySlots& slots, const CellCursor& cursor, const std::string& key);

}  // namespace crossnumber
