// The evdev key table.
#include "EvdevKeys.h"

#include <linux/input-event-codes.h>

#include <array>
#include <utility>

#include "display/Keyboard.h"

namespace crossnumber {

namespace {

// The declared size must match the entries: too many fail to compile, while too few leave zeroed
// pairs at the end that code 0 would match. Each code occurs once, so the order of the rows does
// not matter.
constexpr std::array<std::pair<uint32_t, PcKey>, 36> physicalKeys = {{
    {KEY_KP0, PcKey::pad0},
    {KEY_KP1, PcKey::pad1},
    {KEY_KP2, PcKey::pad2},
    {KEY_KP3, PcKey::pad3},
    {KEY_KP4, PcKey::pad4},
    {KEY_KP5, PcKey::pad5},
    {KEY_KP6, PcKey::pad6},
    {KEY_KP7, PcKey::pad7},
    {KEY_KP8, PcKey::pad8},
    {KEY_KP9, PcKey::pad9},
    {KEY_KPDOT, PcKey::padDecimal},
    {KEY_KPSLASH, PcKey::padDivide},
    {KEY_KPASTERISK, PcKey::padMultiply},
    {KEY_KPMINUS, PcKey::padMinus},
    {KEY_KPPLUS, PcKey::padPlus},
    {KEY_KPENTER, PcKey::padEnter},
    {KEY_UP, PcKey::up},
    {KEY_DOWN, PcKey::down},
    {KEY_LEFT, PcKey::left},
    {KEY_RIGHT, PcKey::right},
    {KEY_HOME, PcKey::home},
    {KEY_END, PcKey::end},
    {KEY_PAGEUP, PcKey::pageUp},
    {KEY_PAGEDOWN, PcKey::pageDown},
    {KEY_INSERT, PcKey::insert},
    {KEY_DELETE, PcKey::del},
    {KEY_F1, PcKey::f1},
    {KEY_F2, PcKey::f2},
    {KEY_F3, PcKey::f3},
    {KEY_F4, PcKey::f4},
    {KEY_F5, PcKey::f5},
    {KEY_F6, PcKey::f6},
    {KEY_F7, PcKey::f7},
    {KEY_F8, PcKey::f8},
    {KEY_F9, PcKey::f9},
    {KEY_F10, PcKey::f10},
}};

constexpr std::array<std::pair<uint32_t, uint8_t>, 3> lockKeys = {{
    {KEY_NUMLOCK, numLockBit},
    {KEY_CAPSLOCK, capsLockBit},
    {KEY_SCROLLLOCK, scrollLockBit},
}};

}  // namespace

// Takes the bare evdev code, without the 8 that xkb adds. KeyboardState::actionsFor asks here
// before it looks at the layout's symbol, so a key in the table keeps its meaning under any
// layout.
std::optional<PcKey> pcKeyAtEvdevCode(uint32_t code) {
  for (const auto& [at, key] : physicalKeys)
    if (at == code) return key;
  return std::nullopt;
}

// Zero stands for "no lock key", and actionsFor tests the result as a condition, so a bit in
// lockKeys must not be zero.
uint8_t lockBitAtEvdevCode(uint32_t code) {
  for (const auto& [at, bit] : lockKeys)
    if (at == code) return bit;
  return 0;
}

bool isFullscreenKeyCode(uint32_t code) { return code == KEY_F11; }

}  // namespace crossnumber
