// The X server's core keyboard through XKB: its keymap given to the shared KeyboardState by
// libxkbcommon-x11 and taken again whenever the server changes it (setxkbmap, a layout switch), its
// modifier and lock state as the server reports it, and the server's own repeat made detectable, so that
// a held key's repeats come as presses without releases between them.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "X11Connection.h"
#include "platform/window/KeyboardState.h"

namespace crossnumber {

class X11Keyboard {
 public:
  // Without XKB on the server the keys give only what their position says.
  explicit X11Keyboard(const X11Connection& connection) : connection_(connection) {}

  // Asks for the server's keymap, its changes and its repeats: a dozen round trips and a compile that
  // the first frame need not wait for, so done when the program is first idle, or at the first key.
  void prepare();

  // Whether `event` is one of XKB's; handled if it is.
  bool handle(const xcb_generic_event_t& event);
  std::vector<KeyAction> key(xcb_keycode_t keycode, bool pressed);
  // The focus came (with the keys held at that moment) or went.
  void focusIn();
  void focusOut() { state_.leave(); }
  // The host's NumLock and Caps Lock, once per focus.
  std::optional<uint8_t> takeHostLocks() { return state_.takeHostLocks(); }

 private:
  void takeKeymap();
  void takeModifiers();

  const X11Connection& connection_;
  KeyboardState state_;
  bool prepared_ = false;
  uint8_t firstEvent_ = 0;
  int32_t device_ = -1;
};

}  // namespace crossnumber
