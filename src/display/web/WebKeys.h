// How a browser key-down (its KeyboardEvent code and key) becomes a key of the type-ahead buffer. Kept
// free of browser calls so that the table can be checked on the build machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint8_t numLockBit = 0x20;
inline constexpr uint8_t capsLockBit = 0x40;
inline constexpr uint8_t scrollLockBit = 0x10;

struct WebKey {
  enum class Kind {
    none,    // not a key of the program: the browser keeps it (shortcuts, lone modifiers, dead keys)
    bytes,   // `bytes` goes into the buffer as it is
    keypad,  // numeric keypad key `keypad`, translated when taken (see keypadBytes)
    lock,    // a lock key: toggles `lockBit` of the shift-flag byte
  };
  Kind kind = Kind::none;
  std::string bytes;
  int keypad = -1;
  uint8_t lockBit = 0;
};

struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// `code` is KeyboardEvent.code (the physical key), `key` is KeyboardEvent.key in UTF-8 (what it types).
WebKey translateKeyDown(std::string_view code, std::string_view key, KeyModifiers modifiers);

// A keypad key as the program sees it under the shift-flag byte in force when it takes the key: a digit
// or "." with NumLock on, the cursor key's two bytes with it off; "" for keypad 5 without NumLock.
std::string keypadBytes(int keypad, uint8_t shiftFlags);
