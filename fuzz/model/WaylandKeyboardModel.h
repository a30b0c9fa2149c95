// A reference model of one Wayland keyboard, for the Wayland keyboard fuzzer: keymaps made here from a
// small description (which keys, their type, whether they repeat, a symbol per level and layout), and
// what the game must make of the compositor's events under them. Its rules are the keyboard's as a player
// sees them: the keypad, the cursor block and F1-F10 by where they are (whatever the keymap), F11 and
// Alt+Enter for fullscreen, the lock keys by where they are; Enter, Escape, Backspace and Tab by what the
// keymap makes of the key; every other key types what its symbol is in code page 437, or nothing. The
// symbols' texts and the levels come from the XKB rules (Shift, Caps Lock, Control), written out here for
// the few symbols the keymaps use.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/PcKeyboard.h"

namespace crossnumber::model {

// The key types the keymaps offer, by the XKB names.
enum class KeyType : uint8_t { oneLevel, twoLevel, alphabetic };

// One key of a made keymap: an evdev code up to 247 (its XKB keycode 8 more), and a symbol (an index
// into the model's table) per level of its type for each layout.
struct ModelKey {
  KeyType type = KeyType::oneLevel;
  std::optional<bool> repeats;                // nothing: the keymap says nothing, and XKB lets it repeat
  std::vector<std::vector<uint8_t>> symbols;  // [layout][level]
};

struct ModelKeymap {
  int layouts = 1;  // 1 to 3; every key has this many
  std::map<uint32_t, ModelKey> keys;
};

int symbolCount();
// The keymap in the XKB text format, with nothing included from the system's layout files.
std::string keymapText(const ModelKeymap& keymap);

// What one key gives, as the game's KeyAction says it.
struct ModelAction {
  enum class Kind { pcKey, text, lockKey, fullscreen };
  Kind kind = Kind::text;
  PcKey key = PcKey::enter;
  std::string text;  // code page 437
  uint8_t lockBit = 0;
  bool repeat = false;
};

// The actions due for a key: exactly `actions`, or, while Control is held over a key that types text
// (XKB may then turn it into a control character, or take the letter of another layout), nothing or one
// text action of `controlTexts`.
struct ModelOutcome {
  std::vector<ModelAction> actions;
  bool control = false;
  std::vector<std::string> controlTexts;
};

class WaylandKeyboardModel {
 public:
  // A keymap's text: none at all (`sent` false, or an empty one), or one that does or does not compile.
  // `keymap` is what the model made it from; without one (text cut short, or bytes of the fuzzer's own)
  // a text that compiles leaves the model blind: it checks nothing more about this keyboard.
  void setKeymap(bool sent, bool compiles, const ModelKeymap* keymap);
  void enter();
  void leave();
  ModelOutcome key(uint32_t code, bool pressed, double now);
  // Whether a key the model could not say (a `control` outcome) gave anything, which decides whether it
  // repeats.
  void controlKeyGave(bool gave);
  void modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
  void prepare();
  void repeatInfo(int32_t rate, int32_t delay);
  double nextRepeat() const;
  ModelOutcome repeatsDue(double now);
  std::optional<uint8_t> takeHostLocks();

  bool focused() const { return focused_; }
  // Whether the model knows what this keyboard does (no keymap it cannot read has compiled).
  bool knows() const { return !blind_; }

 private:
  struct Modifiers {
    uint32_t depressed, latched, locked, group;
  };
  void compile();
  void applyModifiers();
  ModelOutcome outcomeFor(uint32_t code, bool repeat) const;
  bool keyRepeats(uint32_t code) const;
  uint32_t effectiveMods() const;

  // A keymap waits, as the text the compositor sent, until a key or an idle moment needs it.
  bool pending_ = false;
  std::optional<ModelKeymap> pendingKeymap_;
  bool pendingCompiles_ = false;
  bool compiled_ = false;  // a keymap is in use
  std::optional<ModelKeymap> keymap_;
  bool blind_ = false;
  std::optional<Modifiers> lastModifiers_;
  Modifiers applied_{0, 0, 0, 0};
  bool focused_ = false;
  int32_t rate_ = 25, delay_ = 600;
  std::optional<uint32_t> repeating_;
  std::optional<uint32_t> undecided_;  // a key pressed under Control, until the game has said what it gave
  double undecidedAt_ = 0;
  double nextRepeat_ = 0;
  std::optional<uint8_t> hostLocks_;
  bool hostLocksTaken_ = false;
};

}  // namespace crossnumber::model
