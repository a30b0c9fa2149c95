// NumLock off for the puzzle screen and back on at the end; CapsLock left as the player had it.
#pragma once

#include "display/Keyboard.h"
#include "display/Services.h"

namespace crossnumber {

struct KeyboardLocks {
  int numLockFlag = 0;   // 1: NumLock was on as the puzzle screen was set up, and was switched off
  int capsLockFlag = 0;  // 1: CapsLock was on as the puzzle screen was set up
};

void adjustKeyboardLocks(Services& services, KeyboardLocks& locks);
void restoreKeyboardLocks(Services& services, const KeyboardLocks& locks);

}  // namespace crossnumber
