// The browser key table: which key-downs reach the game, as which bytes, and which stay with the browser.
#include <gtest/gtest.h>

#include <string>

#include "platform/web/WebKeys.h"

using namespace crossnumber;

namespace {

std::string two(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// The bytes a key gives when the program takes it under `shiftFlags`.
std::string bytesOf(const WebKey& key, uint8_t shiftFlags = 0) {
  return key.kind == WebKey::Kind::named ? pcKeyBytes(*key.key, shiftFlags) : key.bytes;
}

struct ByteCase {
  const char* code;
  const char* key;
  KeyModifiers modifiers;
  std::string bytes;  // "" for a key the game never gets
};

const KeyModifiers none{};
const KeyModifiers ctrl{true, false, false};
const KeyModifiers alt{false, true, false};
const KeyModifiers meta{false, false, true};
const KeyModifiers altGraph{true, true, false};

TEST(WebKeys, KeyDownsBecomeTheBytesOfAPcKeyboard) {
  const ByteCase cases[] = {
      // Characters, as typed (Shift and the layout already applied), in code page 437.
      {"KeyA", "a", none, "a"},
      {"KeyQ", "Q", none, "Q"},
      {"Digit7", "7", none, "7"},
      {"Space", " ", none, " "},
      {"Slash", "/", none, "/"},
      {"Slash", "?", none, "?"},
      {"BracketLeft", "\xC3\xA9", none, "\x82"},  // é
      {"Digit2", "@", altGraph, "@"},             // AltGr reported as Ctrl+Alt
      {"KeyE", "\xE2\x82\xAC", altGraph, ""},     // € has no code-page-437 byte
      // Control keys.
      {"Enter", "Enter", none, "\r"},
      {"NumpadEnter", "Enter", none, "\r"},
      {"Escape", "Escape", none, "\x1B"},
      {"Backspace", "Backspace", none, "\b"},
      {"Tab", "Tab", none, "\t"},
      // The cursor block and the function keys: 0 and the scan code.
      {"ArrowUp", "ArrowUp", none, two(72)},
      {"ArrowDown", "ArrowDown", none, two(80)},
      {"ArrowLeft", "ArrowLeft", none, two(75)},
      {"ArrowRight", "ArrowRight", none, two(77)},
      {"Home", "Home", none, two(71)},
      {"End", "End", none, two(79)},
      {"PageUp", "PageUp", none, two(73)},
      {"PageDown", "PageDown", none, two(81)},
      {"Insert", "Insert", none, two(82)},
      {"Delete", "Delete", none, two(83)},
      {"F1", "F1", none, two(59)},
      {"F6", "F6", none, two(64)},
      {"F10", "F10", none, two(68)},
      // Keypad keys with one character whatever the lock state.
      {"NumpadDivide", "/", none, "/"},
      {"NumpadMultiply", "*", none, "*"},
      {"NumpadSubtract", "-", none, "-"},
      {"NumpadAdd", "+", none, "+"},
      // Left to the browser: shortcuts, lone modifiers, keys without a PC byte, odd key texts.
      {"KeyQ", "q", ctrl, ""},
      {"KeyQ", "q", alt, ""},
      {"KeyC", "c", meta, ""},
      {"ArrowLeft", "ArrowLeft", alt, ""},
      {"F5", "F5", none, ""},  // reload
      {"F5", "F5", ctrl, ""},
      {"F11", "F11", none, ""},
      {"F12", "F12", none, ""},
      {"ShiftLeft", "Shift", none, ""},
      {"ControlLeft", "Control", none, ""},
      {"Quote", "Dead", none, ""},
      {"KeyA", "Unidentified", none, ""},
      {"KeyA", "ab", none, ""},
      {"KeyA", "\xC3", none, ""},      // cut-off UTF-8
      {"KeyA", "\xC3\x41", none, ""},  // bad continuation byte
      {"KeyA", "", none, ""},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " / " + c.key);
    WebKey key = translateKeyDown(c.code, c.key, c.modifiers);
    if (c.bytes.empty()) {
      EXPECT_EQ(key.kind, WebKey::Kind::none);
    } else {
      ASSERT_TRUE(key.kind == WebKey::Kind::bytes || key.kind == WebKey::Kind::named);
      EXPECT_EQ(bytesOf(key), c.bytes);
    }
  }
}

// The page keeps the default action only of the keys the game reads; the others reach the game and the
// browser both (Tab moves the focus, Escape leaves fullscreen, F1 to F10 stay the browser's).
TEST(WebKeys, OnlyTheKeysTheGameReadsAreKeptFromTheBrowser) {
  struct KeptCase {
    const char* code;
    const char* key;
    bool kept;
  };
  const KeptCase cases[] = {
      {"Digit5", "5", true},
      {"KeyQ", "q", true},
      {"Space", " ", true},
      {"Slash", "?", true},
      {"KeyX", "x", true},
      {"ArrowUp", "ArrowUp", true},
      {"ArrowLeft", "ArrowLeft", true},
      {"Numpad6", "6", true},
      {"Numpad7", "Home", true},
      {"NumpadDecimal", "Delete", true},
      {"NumpadAdd", "+", true},
      {"Tab", "Tab", false},
      {"Escape", "Escape", false},
      {"Enter", "Enter", false},
      {"NumpadEnter", "Enter", false},
      {"Backspace", "Backspace", false},
      {"F1", "F1", false},
      {"F3", "F3", false},
      {"F6", "F6", false},
      {"F7", "F7", false},
      {"F10", "F10", false},
      {"Home", "Home", false},
      {"PageDown", "PageDown", false},
      {"Delete", "Delete", false},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.code);
    WebKey key = translateKeyDown(c.code, c.key, none);
    ASSERT_NE(key.kind, WebKey::Kind::none);
    EXPECT_EQ(key.keptFromBrowser, c.kept);
  }
}

TEST(WebKeys, KeypadFollowsTheProgramsNumLockBitWhenTaken) {
  struct KeypadCase {
    const char* code;
    const char* hostKey;  // what the host's own NumLock made of it: must not matter
    std::string withNumLock;
    std::string withoutNumLock;
  };
  const KeypadCase cases[] = {
      {"Numpad8", "ArrowUp", "8", two(72)}, {"Numpad2", "2", "2", two(80)},
      {"Numpad4", "4", "4", two(75)},       {"Numpad6", "ArrowRight", "6", two(77)},
      {"Numpad7", "Home", "7", two(71)},    {"Numpad1", "1", "1", two(79)},
      {"Numpad9", "9", "9", two(73)},       {"Numpad3", "PageDown", "3", two(81)},
      {"Numpad0", "0", "0", two(82)},       {"NumpadDecimal", "Delete", ".", two(83)},
      {"Numpad5", "Clear", "5", ""},
  };
  for (const KeypadCase& c : cases) {
    SCOPED_TRACE(c.code);
    WebKey key = translateKeyDown(c.code, c.hostKey, none);
    ASSERT_EQ(key.kind, WebKey::Kind::named);
    EXPECT_EQ(bytesOf(key, numLockBit), c.withNumLock);
    EXPECT_EQ(bytesOf(key, numLockBit | capsLockBit), c.withNumLock);
    EXPECT_EQ(bytesOf(key, 0), c.withoutNumLock);
    EXPECT_EQ(bytesOf(key, static_cast<uint8_t>(~numLockBit)), c.withoutNumLock);
  }
}

TEST(WebKeys, LockKeysToggleTheirBitEvenWithModifiers) {
  struct LockCase {
    const char* code;
    uint8_t bit;
  };
  for (const LockCase& c :
       {LockCase{"NumLock", numLockBit}, LockCase{"CapsLock", capsLockBit}, LockCase{"ScrollLock", scrollLockBit}}) {
    for (KeyModifiers modifiers : {none, ctrl}) {
      SCOPED_TRACE(c.code);
      WebKey key = translateKeyDown(c.code, c.code, modifiers);
      ASSERT_EQ(key.kind, WebKey::Kind::lock);
      EXPECT_EQ(key.lockBit, c.bit);
    }
  }
}

}  // namespace
