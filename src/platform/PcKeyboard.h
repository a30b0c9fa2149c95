// The keyboard of a PC as every backend gives it to the program: the named keys and the bytes each one
// gives, the keypad that follows the NumLock bit when a key is taken, the bounded type-ahead buffer, and
// typed text in code page 437. Each backend only maps its own device's key names onto PcKey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "display/Keyboard.h"
#include "display/PointerPress.h"

namespace crossnumber {

// The keys that have no character of their own, or whose bytes depend on the shift-flag byte.
enum class PcKey : uint8_t {
  up,
  down,
  left,
  right,
  home,
  end,
  pageUp,
  pageDown,
  insert,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  enter,
  escape,
  backspace,
  tab,
  padDivide,
  padMultiply,
  padMinus,
  padPlus,
  padEnter,
  pad0,
  pad1,
  pad2,
  pad3,
  pad4,
  pad5,
  pad6,
  pad7,
  pad8,
  pad9,
  padDecimal,
};

// F1 to F10 by number (1-10).
PcKey functionKey(int number);

// The bytes the key gives under `shiftFlags`; "" for keypad 5 with NumLock off, which gives nothing.
std::string pcKeyBytes(PcKey key, uint8_t shiftFlags);

// The type-ahead buffer. A named key waits as a key, not as bytes, so that a keypad key typed ahead of a
// NumLock change becomes what the lock state says when the program takes it.
class TypeAheadBuffer {
 public:
  // Keys beyond this many waiting are dropped, as a full PC buffer would.
  static constexpr std::size_t capacity = 256;

  // Each returns false when the buffer was full and the key was dropped.
  bool push(std::string bytes);
  bool push(PcKey key);
  // A press of the pointer at a game pixel: every backend maps its own coordinates to the picture's
  // 640x480 first (WindowGeometry.h has the mapping for a window) and pushes the press here.
  bool push(GamePixel press);

  // The next key's bytes under `shiftFlags`, "" when none is waiting. A key that gives nothing (keypad 5
  // without NumLock) is passed over for the one behind it.
  std::string take(uint8_t shiftFlags);

  bool empty() const { return keys_.empty(); }
  void clear() { keys_.clear(); }

 private:
  struct Waiting {
    std::string bytes;
    std::optional<PcKey> key;
  };
  std::deque<Waiting> keys_;
};

// Whether a backend gives Ctrl with a letter as the control byte a PC gives for it (Ctrl+Z 0x1A). Only
// the player aids read such keys (Ctrl+Z undoes, Ctrl+Y redoes); without them the backends give nothing
// for Ctrl with a letter, as they always have. Set once, before a window opens.
void passControlLetters(bool pass);
bool controlLettersPassed();

// Every character of `text` that code page 437 has, as its bytes (typed text from the host).
std::string cp437FromUtf8(std::string_view text);

// The code page 437 byte of `text` when it is exactly one character that code page 437 has.
std::optional<uint8_t> singleCp437Character(std::string_view text);

}  // namespace crossnumber
