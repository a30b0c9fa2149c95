// The evdev key table: the keys named by position, the lock keys and the fullscreen key; keys that type
// text or that a layout moves are left to the keymap.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "display/Keyboard.h"
#include "platform/window/EvdevKeys.h"

using namespace crossnumber;

namespace {

TEST(EvdevKeys, NamesTheKeypadCursorBlockAndFunctionKeysByPosition) {
  const struct {
    uint32_t code;
    PcKey key;
  } named[] = {
      {KEY_KP0, PcKey::pad0},          {KEY_KP4, PcKey::pad4},
      {KEY_KP9, PcKey::pad9},          {KEY_KPDOT, PcKey::padDecimal},
      {KEY_KPSLASH, PcKey::padDivide}, {KEY_KPASTERISK, PcKey::padMultiply},
      {KEY_KPMINUS, PcKey::padMinus},  {KEY_KPPLUS, PcKey::padPlus},
      {KEY_KPENTER, PcKey::padEnter},  {KEY_UP, PcKey::up},
      {KEY_DOWN, PcKey::down},         {KEY_LEFT, PcKey::left},
      {KEY_RIGHT, PcKey::right},       {KEY_HOME, PcKey::home},
      {KEY_END, PcKey::end},           {KEY_PAGEUP, PcKey::pageUp},
      {KEY_PAGEDOWN, PcKey::pageDown}, {KEY_INSERT, PcKey::insert},
      {KEY_DELETE, PcKey::del},        {KEY_F1, PcKey::f1},
      {KEY_F10, PcKey::f10},
  };
  for (const auto& [code, key] : named) EXPECT_EQ(pcKeyAtEvdevCode(code), key) << code;
  // Typed text, control keys the layout may move, and keys the PC keyboard of the game does not have.
  for (uint32_t code :
       std::initializer_list<uint32_t>{KEY_A, KEY_1, KEY_SPACE, KEY_SLASH, KEY_ENTER, KEY_ESC, KEY_BACKSPACE, KEY_TAB,
                                       KEY_F11, KEY_F12, KEY_LEFTSHIFT, KEY_NUMLOCK, 0u, 0xFFFFu})
    EXPECT_FALSE(pcKeyAtEvdevCode(code)) << code;
}

TEST(EvdevKeys, FindsTheLockKeysAndTheFullscreenKey) {
  EXPECT_EQ(lockBitAtEvdevCode(KEY_NUMLOCK), numLockBit);
  EXPECT_EQ(lockBitAtEvdevCode(KEY_CAPSLOCK), capsLockBit);
  EXPECT_EQ(lockBitAtEvdevCode(KEY_SCROLLLOCK), scrollLockBit);
  EXPECT_EQ(lockBitAtEvdevCode(KEY_A), 0);
  EXPECT_TRUE(isFullscreenKeyCode(KEY_F11));
  EXPECT_FALSE(isFullscreenKeyCode(KEY_F10));
}

}  // namespace

// The X server numbers its keys as the evdev codes plus 8 (the evdev keycodes of its keymap): the
// keycodes an X server sends reach the same table.
TEST(EvdevKeys, TakesXKeycodesLessEight) {
  struct XKey {
    uint32_t keycode;  // as xev shows it on an evdev keymap
    std::optional<PcKey> key;
    uint8_t lockBit;
  };
  const XKey keys[] = {
      {90, PcKey::pad0, 0},
      {87, PcKey::pad1, 0},
      {81, PcKey::pad9, 0},
      {91, PcKey::padDecimal, 0},
      {106, PcKey::padDivide, 0},
      {63, PcKey::padMultiply, 0},
      {82, PcKey::padMinus, 0},
      {86, PcKey::padPlus, 0},
      {104, PcKey::padEnter, 0},
      {111, PcKey::up, 0},
      {116, PcKey::down, 0},
      {113, PcKey::left, 0},
      {114, PcKey::right, 0},
      {110, PcKey::home, 0},
      {115, PcKey::end, 0},
      {112, PcKey::pageUp, 0},
      {117, PcKey::pageDown, 0},
      {118, PcKey::insert, 0},
      {119, PcKey::del, 0},
      {67, PcKey::f1, 0},
      {76, PcKey::f10, 0},
      {77, std::nullopt, numLockBit},
      {66, std::nullopt, capsLockBit},
      {78, std::nullopt, scrollLockBit},
      {38, std::nullopt, 0},  // A types text
      {36, std::nullopt, 0},  // Return goes by its keysym
  };
  for (const XKey& x : keys) {
    EXPECT_EQ(pcKeyAtEvdevCode(x.keycode - 8), x.key) << "X keycode " << x.keycode;
    EXPECT_EQ(lockBitAtEvdevCode(x.keycode - 8), x.lockBit) << "X keycode " << x.keycode;
  }
  EXPECT_TRUE(isFullscreenKeyCode(95 - 8));   // F11
  EXPECT_FALSE(isFullscreenKeyCode(96 - 8));  // F12
}
