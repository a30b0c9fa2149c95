// One keyboard, as a state machine fed the display's keyboard events (a Wayland seat's keyboard, or the X
// server's core keyboard by its XKB keymap; an X keycode is the evdev code plus 8): the keymap (at any
// time, as often as it likes), the focus with the keys already held at `enter`, key presses and releases,
// the modifiers and the repeat rate, or, where the server repeats held keys itself, its repeated presses. It gives what
// the game makes of them: PC keys, typed text, lock-key presses and the fullscreen toggle, and the host's lock states.
// No protocol type appears here, so that any event sequence can be played against it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PcKeyboard.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace crossnumber {

struct KeyAction {
  enum class Kind { pcKey, text, lockKey, fullscreen };
  Kind kind = Kind::text;
  PcKey key = PcKey::enter;  // pcKey
  std::string text;          // text: code page 437 bytes
  uint8_t lockBit = 0;       // lockKey
  bool repeat = false;
  bool operator==(const KeyAction&) const = default;
};

class KeyboardState {
 public:
  // Times are milliseconds on the caller's monotonic clock.
  KeyboardState();
  ~KeyboardState();
  KeyboardState(const KeyboardState&) = delete;
  KeyboardState& operator=(const KeyboardState&) = delete;

  // A keymap in the xkb text format; one that does not compile leaves the keyboard without one (its
  // keys then give only what their position says).
  void setKeymap(std::string_view text);
  // A keymap compiled by the caller with context() (the X server's, through libxkbcommon-x11); taken over.
  void setKeymap(xkb_keymap* keymap);
  xkb_context* context() const { return context_; }
  // The display repeats held keys itself (X's detectable auto-repeat): a press of a key already down is
  // its repeat, and no repeat is timed here.
  void takeRepeatsFromServer() { serverRepeats_ = true; }
  // The focus comes with the keys already held: they were pressed elsewhere and give nothing here.
  void enter(const std::vector<uint32_t>& heldCodes);
  void leave();
  std::vector<KeyAction> key(uint32_t code, bool pressed, double now);
  void modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
  // Compiles a keymap that came since, which otherwise waits for the first key: compiling takes a few
  // milliseconds, which a frame due at the same time need not wait for. Called when the program is idle.
  void prepare();
  // Characters per second (0: no repeat) and the delay before the first repeat.
  void repeatInfo(int32_t rate, int32_t delayMs);

  // When the held key repeats next (infinity when none does), and the repeats due by `now`.
  double nextRepeat() const;
  std::vector<KeyAction> repeatsDue(double now);

  // The host's NumLock and Caps Lock as the numLockBit | capsLockBit bits, once the compositor has told
  // them since the focus came; taken once per focus.
  std::optional<uint8_t> takeHostLocks();

  bool focused() const { return focused_; }

 private:
  std::vector<KeyAction> actionsFor(uint32_t code, bool repeat) const;
  void compileKeymap();
  bool altHeld() const;

  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  // The keymap's text until it is compiled (see prepare).
  std::string pendingKeymap_;
  struct Modifiers {
    uint32_t depressed, latched, locked, group;
  };
  std::optional<Modifiers> pendingModifiers_;
  bool focused_ = false;
  std::vector<uint32_t> held_;  // held since before the focus came: their release gives nothing
  int32_t repeatRate_ = 25;
  int32_t repeatDelay_ = 600;
  std::optional<uint32_t> repeating_;
  double nextRepeat_ = 0;
  std::optional<uint8_t> hostLocks_;
  bool hostLocksTaken_ = false;
  bool serverRepeats_ = false;
  std::vector<uint32_t> down_;  // pressed here and not released, where the server repeats
};

}  // namespace crossnumber
