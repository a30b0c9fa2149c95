// One keyboard fed the compositor's event sequences, with no compositor: keymaps before and after the
// focus, keys held when it comes, a keymap of one key, a layout change mid-game, key repeat, Alt+Enter
// and F11, and the host's lock states.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "display/Keyboard.h"
#include "platform/window/KeyboardState.h"

using namespace crossnumber;

namespace {

// A layout's keymap as a compositor sends it: the text, ending in its zero.
std::string keymapText(const char* layout) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_rule_names names{"evdev", "pc105", layout, "", ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  std::string text;
  if (keymap) {
    char* got = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    text.assign(got, std::strlen(got) + 1);
    std::free(got);
    xkb_keymap_unref(keymap);
  }
  xkb_context_unref(context);
  return text;
}

// The bit of a modifier in that layout's masks.
uint32_t modifierMask(const char* layout, const char* modifier) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  std::string text = keymapText(layout);
  xkb_keymap* keymap =
      xkb_keymap_new_from_string(context, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  uint32_t mask = 1u << xkb_keymap_mod_get_index(keymap, modifier);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  return mask;
}

// A keymap of the one key <AC01> (where A is), typing q, with no layout files behind it.
constexpr const char* oneKeyKeymap = R"(xkb_keymap {
  xkb_keycodes "one" { minimum = 8; maximum = 255; <AC01> = 38; };
  xkb_types "one" { type "ONE_LEVEL" { modifiers = none; level_name[Level1] = "Any"; }; };
  xkb_compat "one" { };
  xkb_symbols "one" { key <AC01> { [ q ] }; };
};)";

KeyAction text(const char* bytes) {
  KeyAction action;
  action.kind = KeyAction::Kind::text;
  action.text = bytes;
  return action;
}

KeyAction pcKey(PcKey key, bool repeat = false) {
  KeyAction action;
  action.kind = KeyAction::Kind::pcKey;
  action.key = key;
  action.repeat = repeat;
  return action;
}

KeyAction fullscreen() {
  KeyAction action;
  action.kind = KeyAction::Kind::fullscreen;
  return action;
}

using Actions = std::vector<KeyAction>;

// A press and a release.
Actions tap(KeyboardState& keyboard, uint32_t code, double at = 0) {
  Actions actions = keyboard.key(code, true, at);
  keyboard.key(code, false, at + 1);
  return actions;
}

class KeyboardStateTest : public testing::Test {
 protected:
  void SetUp() override {
    us_ = keymapText("us");
    ASSERT_FALSE(us_.empty()) << "no xkb layout data";
  }
  std::string us_;
  KeyboardState keyboard_;
};

TEST_F(KeyboardStateTest, GivesNothingBeforeTheFocusAndTheKeymapWhenEitherComesFirst) {
  // Keys before any keymap or focus: nothing, and no crash.
  EXPECT_EQ(tap(keyboard_, KEY_A), Actions{});
  // The focus before the keymap: keys named by position already work, text waits for the keymap.
  keyboard_.enter({});
  EXPECT_EQ(tap(keyboard_, KEY_KP4), Actions{pcKey(PcKey::pad4)});
  EXPECT_EQ(tap(keyboard_, KEY_A), Actions{});
  keyboard_.setKeymap(us_);
  EXPECT_EQ(tap(keyboard_, KEY_A), Actions{text("a")});
  EXPECT_EQ(tap(keyboard_, KEY_ENTER), Actions{pcKey(PcKey::enter)});
  EXPECT_EQ(tap(keyboard_, KEY_ESC), Actions{pcKey(PcKey::escape)});

  // The keymap before the focus: nothing until the focus comes, nothing after it goes.
  KeyboardState other;
  other.setKeymap(us_);
  EXPECT_EQ(tap(other, KEY_A), Actions{});
  other.enter({});
  EXPECT_EQ(tap(other, KEY_5), Actions{text("5")});
  other.leave();
  EXPECT_EQ(tap(other, KEY_5), Actions{});
}

TEST_F(KeyboardStateTest, KeysHeldWhenTheFocusComesAreNoPresses) {
  keyboard_.setKeymap(us_);
  keyboard_.enter({KEY_A, KEY_KP4, KEY_NUMLOCK, 0xFFFF});
  // Their releases give nothing; pressed again, they count.
  EXPECT_EQ(keyboard_.key(KEY_A, false, 0), Actions{});
  EXPECT_EQ(keyboard_.key(KEY_KP4, false, 0), Actions{});
  EXPECT_EQ(keyboard_.key(0xFFFF, false, 0), Actions{});
  EXPECT_EQ(tap(keyboard_, KEY_A), Actions{text("a")});
  // A held key does not repeat.
  EXPECT_EQ(keyboard_.nextRepeat(), std::numeric_limits<double>::infinity());
}

TEST_F(KeyboardStateTest, AKeymapOfOneKeyOrNoneIsSafe) {
  keyboard_.enter({KEY_Q});
  keyboard_.setKeymap(oneKeyKeymap);
  EXPECT_EQ(tap(keyboard_, KEY_A), Actions{text("q")});
  for (uint32_t code :
       std::initializer_list<uint32_t>{KEY_Q, KEY_ENTER, KEY_LEFTALT, KEY_NUMLOCK, 0u, 200u, 0xFFFFu, 0xFFFFFFF0u})
    tap(keyboard_, code);
  keyboard_.modifiers(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
  EXPECT_EQ(tap(keyboard_, KEY_UP), Actions{pcKey(PcKey::up)});
  // A keymap that does not compile leaves the positional keys.
  keyboard_.setKeymap("not a keymap");
  EXPECT_EQ(tap(keyboard_, KEY_A), Actions{});
  EXPECT_EQ(tap(keyboard_, KEY_DOWN), Actions{pcKey(PcKey::down)});
  keyboard_.setKeymap({});
  EXPECT_EQ(tap(keyboard_, KEY_A), Actions{});
}

TEST_F(KeyboardStateTest, ANewKeymapTakesEffectAtOnce) {
  std::string german = keymapText("de");
  ASSERT_FALSE(german.empty());
  keyboard_.setKeymap(us_);
  keyboard_.enter({});
  EXPECT_EQ(tap(keyboard_, KEY_Y), Actions{text("y")});
  keyboard_.setKeymap(german);
  EXPECT_EQ(tap(keyboard_, KEY_Y), Actions{text("z")});
  // A character outside code page 437 types nothing; one inside it gives its byte.
  EXPECT_EQ(tap(keyboard_, KEY_SEMICOLON), Actions{text("\x94")});  // ö
  keyboard_.setKeymap(us_);
  EXPECT_EQ(tap(keyboard_, KEY_Y), Actions{text("y")});
}

TEST_F(KeyboardStateTest, ShiftAltEnterAndF11) {
  keyboard_.setKeymap(us_);
  keyboard_.enter({});
  uint32_t shift = modifierMask("us", XKB_MOD_NAME_SHIFT);
  uint32_t alt = modifierMask("us", XKB_MOD_NAME_ALT);
  keyboard_.modifiers(shift, 0, 0, 0);
  EXPECT_EQ(tap(keyboard_, KEY_A), Actions{text("A")});
  keyboard_.modifiers(alt, 0, 0, 0);
  EXPECT_EQ(tap(keyboard_, KEY_ENTER), Actions{fullscreen()});
  EXPECT_EQ(tap(keyboard_, KEY_KPENTER), Actions{fullscreen()});
  keyboard_.modifiers(0, 0, 0, 0);
  EXPECT_EQ(tap(keyboard_, KEY_KPENTER), Actions{pcKey(PcKey::padEnter)});
  EXPECT_EQ(tap(keyboard_, KEY_F11), Actions{fullscreen()});
  // Ctrl with a letter types no control character, but with the player aids on its PC byte.
  keyboard_.modifiers(modifierMask("us", XKB_MOD_NAME_CTRL), 0, 0, 0);
  EXPECT_EQ(tap(keyboard_, KEY_A), Actions{});
  EXPECT_EQ(tap(keyboard_, KEY_Z), Actions{});
  passControlLetters(true);
  EXPECT_EQ(tap(keyboard_, KEY_Z), Actions{text("\x1A")});
  EXPECT_EQ(tap(keyboard_, KEY_Y), Actions{text("\x19")});
  EXPECT_EQ(tap(keyboard_, KEY_1), Actions{text("1")});  // no letter: as without Ctrl
  passControlLetters(false);
  EXPECT_EQ(tap(keyboard_, KEY_Z), Actions{});
}

TEST_F(KeyboardStateTest, RepeatsTheHeldKeyAtTheCompositorsRate) {
  keyboard_.setKeymap(us_);
  keyboard_.enter({});
  keyboard_.repeatInfo(25, 600);
  EXPECT_EQ(keyboard_.key(KEY_RIGHT, true, 1000), Actions{pcKey(PcKey::right)});
  EXPECT_EQ(keyboard_.nextRepeat(), 1600);
  EXPECT_EQ(keyboard_.repeatsDue(1599), Actions{});
  EXPECT_EQ(keyboard_.repeatsDue(1600), Actions{pcKey(PcKey::right, true)});
  EXPECT_EQ(keyboard_.nextRepeat(), 1640);
  // Another key takes the repeat over; its release ends it.
  keyboard_.key(KEY_LEFT, true, 1650);
  EXPECT_EQ(keyboard_.repeatsDue(2250), Actions{pcKey(PcKey::left, true)});
  keyboard_.key(KEY_LEFT, false, 2260);
  EXPECT_EQ(keyboard_.nextRepeat(), std::numeric_limits<double>::infinity());
  // Rate 0: no repeat at all; F11 never repeats.
  keyboard_.repeatInfo(0, 600);
  keyboard_.key(KEY_A, true, 3000);
  EXPECT_EQ(keyboard_.nextRepeat(), std::numeric_limits<double>::infinity());
  keyboard_.key(KEY_A, false, 3001);
  keyboard_.repeatInfo(25, 600);
  keyboard_.key(KEY_F11, true, 4000);
  EXPECT_EQ(keyboard_.nextRepeat(), std::numeric_limits<double>::infinity());
  keyboard_.key(KEY_F11, false, 4001);
  // Losing the focus ends a repeat.
  keyboard_.key(KEY_B, true, 5000);
  keyboard_.leave();
  EXPECT_EQ(keyboard_.repeatsDue(9000), Actions{});
}

TEST_F(KeyboardStateTest, TellsTheHostLocksOncePerFocus) {
  keyboard_.setKeymap(us_);
  uint32_t numLock = modifierMask("us", XKB_MOD_NAME_NUM);
  uint32_t capsLock = modifierMask("us", XKB_MOD_NAME_CAPS);
  keyboard_.modifiers(0, 0, numLock, 0);
  EXPECT_FALSE(keyboard_.takeHostLocks());  // no focus yet
  keyboard_.enter({});
  keyboard_.modifiers(0, 0, numLock | capsLock, 0);
  // Known once the keymap is compiled, when the program is idle (or at the first key).
  EXPECT_FALSE(keyboard_.takeHostLocks());
  keyboard_.prepare();
  EXPECT_EQ(keyboard_.takeHostLocks(), numLockBit | capsLockBit);
  keyboard_.modifiers(0, 0, 0, 0);
  EXPECT_FALSE(keyboard_.takeHostLocks());
  // The lock keys themselves go to the program's byte.
  Actions numLockPress = tap(keyboard_, KEY_NUMLOCK);
  ASSERT_EQ(numLockPress.size(), 1u);
  EXPECT_EQ(numLockPress[0].kind, KeyAction::Kind::lockKey);
  EXPECT_EQ(numLockPress[0].lockBit, numLockBit);
  keyboard_.leave();
  keyboard_.enter({});
  keyboard_.modifiers(0, 0, numLock, 0);
  EXPECT_EQ(keyboard_.takeHostLocks(), numLockBit);
  // Told in a focus and never taken: a later focus waits for what the compositor tells it.
  keyboard_.leave();
  keyboard_.enter({});
  keyboard_.modifiers(0, 0, capsLock, 0);
  keyboard_.leave();
  keyboard_.enter({});
  EXPECT_FALSE(keyboard_.takeHostLocks());
  keyboard_.modifiers(0, 0, numLock, 0);
  EXPECT_EQ(keyboard_.takeHostLocks(), numLockBit);
}

}  // namespace

// Where the server repeats held keys (X's detectable auto-repeat): a press of a key already down is its
// repeat, timed by the server alone; a key held since before the focus gives nothing, repeated or not.
TEST_F(KeyboardStateTest, TakesTheServersRepeatsAsRepeats) {
  keyboard_.takeRepeatsFromServer();
  keyboard_.setKeymap(us_);
  keyboard_.enter({KEY_B});
  KeyAction repeated = text("a");
  repeated.repeat = true;
  EXPECT_EQ(keyboard_.key(KEY_A, true, 0), Actions{text("a")});
  EXPECT_EQ(keyboard_.key(KEY_A, true, 30), Actions{repeated});
  EXPECT_EQ(keyboard_.nextRepeat(), std::numeric_limits<double>::infinity());
  keyboard_.key(KEY_A, false, 40);
  // A held lock key toggles once, a held F11 switches once.
  Actions first = keyboard_.key(KEY_SCROLLLOCK, true, 50);
  Actions again = keyboard_.key(KEY_SCROLLLOCK, true, 80);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_FALSE(first[0].repeat);
  EXPECT_TRUE(again[0].repeat);
  keyboard_.key(KEY_SCROLLLOCK, false, 90);
  EXPECT_EQ(keyboard_.key(KEY_F11, true, 100), Actions{fullscreen()});
  EXPECT_EQ(keyboard_.key(KEY_F11, true, 130), Actions{});
  keyboard_.key(KEY_F11, false, 140);
  // Held across the focus: its repeats type nothing here until it is released and pressed again.
  EXPECT_EQ(keyboard_.key(KEY_B, true, 150), Actions{});
  keyboard_.key(KEY_B, false, 160);
  EXPECT_EQ(tap(keyboard_, KEY_B, 170), Actions{text("b")});
  keyboard_.key(KEY_C, true, 180);
  keyboard_.leave();
  keyboard_.enter({KEY_C});
  EXPECT_EQ(keyboard_.key(KEY_C, true, 210), Actions{});
}
