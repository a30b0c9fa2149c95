// The keyboard as the text services hand it on: the scan codes of the two-byte keys, the four cursor keys
// the game compares against, and the bits of the shift-flag byte. Both the game and the platforms use them.
#pragma once

#include <cstdint>
#include <string>

namespace crossnumber {

// The second byte of a two-byte key (the first is 0).
enum class ScanCode : uint8_t {
  f1 = 59,  // F1 to F10 are 59 to 68
  home = 71,
  up = 72,
  pageUp = 73,
  left = 75,
  right = 77,
  end = 79,
  down = 80,
  pageDown = 81,
  insert = 82,
  del = 83,
};

inline std::string twoByteKey(ScanCode code) { return std::string{'\0', static_cast<char>(code)}; }

namespace keys {
inline const std::string up = twoByteKey(ScanCode::up);
inline const std::string down = twoByteKey(ScanCode::down);
inline const std::string left = twoByteKey(ScanCode::left);
inline const std::string right = twoByteKey(ScanCode::right);
}  // namespace keys

// The lock bits of the shift-flag byte; its other bits are other shift states.
inline constexpr uint8_t scrollLockBit = 0x10;
inline constexpr uint8_t numLockBit = 0x20;
inline constexpr uint8_t capsLockBit = 0x40;

}  // namespace crossnumber
