// How a browser key-down (its KeyboardEvent code and key) becomes a key of the PC keyboard. Kept free of
// browser calls so that the table can be checked on the build machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PcKeyboard.h"

namespace crossnumber {

struct WebKey {
  enum class Kind {
    none,   // not a key of the program: the browser keeps it (shortcuts, lone modifiers, dead keys)
    bytes,  // a character: `bytes` goes into the buffer as it is
    named,  // a named PC key, `key`, whose bytes the buffer gives when the program takes it
    lock,   // a lock key: toggles `lockBit` of the shift-flag byte
  };
  Kind kind = Kind::none;
  std::string bytes;
  std::optional<PcKey> key;
  uint8_t lockBit = 0;
  // Whether the page keeps the key's default action from the browser: only for the keys the game reads
  // (characters, the cursor keys and the keypad). Tab, Escape, Enter, the function keys and the rest of
  // the cursor block still reach the game, but the browser acts on them too.
  bool keptFromBrowser = false;
};

struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// `code` is KeyboardEvent.code (the physical key), `key` is KeyboardEvent.key in UTF-8 (what it types).
WebKey translateKeyDown(std::string_view code, std::string_view key, KeyModifiers modifiers);

}  // namespace crossnumber
