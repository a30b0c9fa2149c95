// The keyboard's evdev key codes (what a Wayland compositor sends) mapped onto the PC keyboard: the keys
// named by where they are, whatever the layout, and the lock keys.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/PcKeyboard.h"

namespace crossnumber {

// The named PC key at evdev code `code`: the keypad, the cursor block and F1-F10. Keys that type text,
// and the control keys that a layout may move (Enter, Escape, Backspace, Tab), are not found here.
std::optional<PcKey> pcKeyAtEvdevCode(uint32_t code);

// The bit of the shift-flag byte the lock key at `code` toggles, or 0.
uint8_t lockBitAtEvdevCode(uint32_t code);

// Whether the key at `code` is F11, which switches fullscreen on and off.
bool isFullscreenKeyCode(uint32_t code);

// The one fullscreen rule of the desktop windows: F11, or Enter (either of them, by what the layout makes
// of the key: `isEnter`) with Alt held.
inline bool isFullscreenToggle(uint32_t code, bool isEnter, bool altHeld) {
  return isFullscreenKeyCode(code) || (isEnter && altHeld);
}

}  // namespace crossnumber
