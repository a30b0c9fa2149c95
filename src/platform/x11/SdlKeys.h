// The window's keys: SDL's scancodes and key symbols mapped onto the PC keyboard, the lock keys, and the
// keys the window keeps for itself.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/PcKeyboard.h"

namespace crossnumber {

// The named PC key of an SDL key-down; none for keys that only type text (their characters arrive as
// SDL_TEXTINPUT) and for keys the PC keyboard does not have.
std::optional<PcKey> pcKeyFor(const SDL_Keysym& key);

// Whether SDL also sends text for the key (the keypad's digits and signs): that text is dropped, since
// the key itself already went into the buffer.
bool hostTypesTextFor(PcKey key);

// The bit of the shift-flag byte a lock key toggles, or 0.
uint8_t lockBitFor(SDL_Scancode scancode);

// Alt+Enter and F11 switch fullscreen on and off.
bool isFullscreenToggle(const SDL_Keysym& key);

}  // namespace crossnumber
