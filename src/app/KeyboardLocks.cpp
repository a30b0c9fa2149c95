// The lock step of the set-up and the shut-down. The flag byte is read afresh before every write and only
// one bit is changed, so every other shift and lock state stays as the player has it.
#include "app/KeyboardLocks.h"

namespace crossnumber {

void adjustKeyboardLocks(Services& services, KeyboardLocks& locks) {
  TextServices& text = services.text;
  if (text.readKeyboardFlags() & numLockBit) {
    locks.numLockFlag = 1;
    text.writeKeyboardFlags(text.readKeyboardFlags() ^ numLockBit);
  }
  if (text.readKeyboardFlags() & capsLockBit) {
    // CapsLock is left on: writing the byte back with the bit set changes nothing, and the key loop
    // upper-cases every key anyway.
    locks.capsLockFlag = 1;
    text.writeKeyboardFlags(text.readKeyboardFlags() | capsLockBit);
  }
}

void restoreKeyboardLocks(Services& services, const KeyboardLocks& locks) {
  TextServices& text = services.text;
  if (locks.numLockFlag == 1) text.writeKeyboardFlags(text.readKeyboardFlags() ^ numLockBit);
  // CapsLock was never switched, so there is nothing to give back: inverting it here would turn off a
  // CapsLock the player left on.
}

}  // namespace crossnumber
