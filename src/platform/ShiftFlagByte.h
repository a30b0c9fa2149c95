// The keyboard shift-flag byte as a backend keeps it for the program. Its lock bits start as the host
// keyboard has them, and follow the host until the program writes the byte itself; from then on the
// program's byte is the one that counts. A lock key pressed in the game toggles its bit here, as the PC's
// keyboard handler did, and leaves the host's own lock alone.
#pragma once

#include <cstdint>

namespace crossnumber {

class ShiftFlagByte {
 public:
  uint8_t read() const { return flags_; }

  // The program's write: the byte as given, and the host's lock states taken over no more.
  void write(uint8_t flags) {
    flags_ = flags;
    followsHost_ = false;
  }

  // The host keyboard's lock states: the bits of `on` for the lock bits in `known` (a host may not tell
  // them all), taken over while the byte still follows the host; the other bits stay.
  void takeHostLocks(uint8_t known, uint8_t on);

  // The host's lock states are taken over no more (a backend that can read them only once reliably).
  void stopFollowingHost() { followsHost_ = false; }
  bool followsHost() const { return followsHost_; }

  // The key-down of a lock key toggles its bit; the auto-repeat of a held lock key does not.
  void lockKeyDown(uint8_t bit, bool repeat) {
    if (!repeat) flags_ ^= bit;
  }

 private:
  uint8_t flags_ = 0;
  bool followsHost_ = true;
};

}  // namespace crossnumber
