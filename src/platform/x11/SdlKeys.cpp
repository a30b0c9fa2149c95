// The SDL key table of the window.
#include "SdlKeys.h"

#include <array>
#include <utility>

namespace crossnumber {

namespace {

// By scancode: where the key is, whatever the layout.
constexpr std::array<std::pair<SDL_Scancode, PcKey>, 36> physicalKeys = {{
    {SDL_SCANCODE_KP_0, PcKey::pad0},
    {SDL_SCANCODE_KP_1, PcKey::pad1},
    {SDL_SCANCODE_KP_2, PcKey::pad2},
    {SDL_SCANCODE_KP_3, PcKey::pad3},
    {SDL_SCANCODE_KP_4, PcKey::pad4},
    {SDL_SCANCODE_KP_5, PcKey::pad5},
    {SDL_SCANCODE_KP_6, PcKey::pad6},
    {SDL_SCANCODE_KP_7, PcKey::pad7},
    {SDL_SCANCODE_KP_8, PcKey::pad8},
    {SDL_SCANCODE_KP_9, PcKey::pad9},
    {SDL_SCANCODE_KP_PERIOD, PcKey::padDecimal},
    {SDL_SCANCODE_KP_DIVIDE, PcKey::padDivide},
    {SDL_SCANCODE_KP_MULTIPLY, PcKey::padMultiply},
    {SDL_SCANCODE_KP_MINUS, PcKey::padMinus},
    {SDL_SCANCODE_KP_PLUS, PcKey::padPlus},
    {SDL_SCANCODE_KP_ENTER, PcKey::padEnter},
    {SDL_SCANCODE_UP, PcKey::up},
    {SDL_SCANCODE_DOWN, PcKey::down},
    {SDL_SCANCODE_LEFT, PcKey::left},
    {SDL_SCANCODE_RIGHT, PcKey::right},
    {SDL_SCANCODE_HOME, PcKey::home},
    {SDL_SCANCODE_END, PcKey::end},
    {SDL_SCANCODE_PAGEUP, PcKey::pageUp},
    {SDL_SCANCODE_PAGEDOWN, PcKey::pageDown},
    {SDL_SCANCODE_INSERT, PcKey::insert},
    {SDL_SCANCODE_DELETE, PcKey::del},
    {SDL_SCANCODE_F1, PcKey::f1},
    {SDL_SCANCODE_F2, PcKey::f2},
    {SDL_SCANCODE_F3, PcKey::f3},
    {SDL_SCANCODE_F4, PcKey::f4},
    {SDL_SCANCODE_F5, PcKey::f5},
    {SDL_SCANCODE_F6, PcKey::f6},
    {SDL_SCANCODE_F7, PcKey::f7},
    {SDL_SCANCODE_F8, PcKey::f8},
    {SDL_SCANCODE_F9, PcKey::f9},
    {SDL_SCANCODE_F10, PcKey::f10},
}};

// By key symbol: control keys, wherever the layout puts them. SDL sends no text for these.
constexpr std::array<std::pair<SDL_Keycode, PcKey>, 4> controlKeys = {{
    {SDLK_RETURN, PcKey::enter},
    {SDLK_ESCAPE, PcKey::escape},
    {SDLK_BACKSPACE, PcKey::backspace},
    {SDLK_TAB, PcKey::tab},
}};

// By scancode too, so a layout that gives Caps Lock another symbol does not change which bit the
// key stands for.
constexpr std::array<std::pair<SDL_Scancode, uint8_t>, 3> lockKeys = {{
    {SDL_SCANCODE_NUMLOCKCLEAR, numLockBit},
    {SDL_SCANCODE_CAPSLOCK, capsLockBit},
    {SDL_SCANCODE_SCROLLLOCK, scrollLockBit},
}};

}  // namespace

// Looks by position first, then by symbol. The keypad's Enter is found by its scancode as
// padEnter; the main Enter is not among the positions and is found by SDLK_RETURN as enter. Num
// Lock is not looked at: keypad 7 gives pad7 either way.
std::optional<PcKey> pcKeyFor(const SDL_Keysym& key) {
  for (const auto& [scancode, pcKey] : physicalKeys)
    if (key.scancode == scancode) return pcKey;
  for (const auto& [sym, pcKey] : controlKeys)
    if (key.sym == sym) return pcKey;
  // A letter, a digit of the top row or F11 ends here.
  return std::nullopt;
}

bool hostTypesTextFor(PcKey key) {
  // Leans on the order of PcKey: a key added between these two ends would count as typing text,
  // and moving either end changes the answer without a compile error. Enter is taken out because
  // it types no character.
  return key >= PcKey::padDivide && key <= PcKey::padDecimal && key != PcKey::padEnter;
}

uint8_t lockBitFor(SDL_Scancode scancode) {
  for (const auto& [lock, bit] : lockKeys)
    if (scancode == lock) return bit;
  return 0;
}

// Alt+Enter also has a PcKey, so a caller that must not pass the Enter on has to ask this before
// it uses pcKeyFor.
bool isFullscreenToggle(const SDL_Keysym& key) {
  // F11 counts with any modifiers. Either Enter needs an Alt, left or right, and further modifiers
  // do not matter: Ctrl+Alt+Enter switches too.
  return key.scancode == SDL_SCANCODE_F11 ||
         ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

}  // namespace crossnumber
