// What a desktop window's protocol (X11, Wayland) gives the shared loop: how it waits, how it hands on
// what came from the display, and the buffer the picture goes to. Everything else, the frames' pace, the
// keys' buffer, the shift-flag byte and the end of a run, is the loop's (WindowLoop).
#pragma once

#include <cstdint>
#include <string>

#include "KeyboardState.h"
#include "display/PointerPress.h"
#include "platform/FramePacing.h"
#include "platform/ShownFrame.h"

namespace crossnumber {

// What the display told, handed to the loop as the protocol reads it.
class WindowInput {
 public:
  virtual ~WindowInput() = default;
  virtual void keyAction(const KeyAction& action) = 0;
  virtual void pointerPress(GamePixel pixel) = 0;
  // The host's lock states: the bits of `on` for the lock bits in `known`.
  virtual void hostLocks(uint8_t known, uint8_t on) = 0;
  // The window lost what it showed, or changed size or scale: the whole picture goes out again.
  virtual void redrawWanted() = 0;
};

class WindowProtocol {
 public:
  enum class Drawn { sent, held, notShown };

  virtual ~WindowProtocol() = default;

  // Hands on everything that came without waiting.
  virtual void dispatch(WindowInput& input) = 0;
  // The program is idle and about to sleep: work that may wait for that (a keymap compiled).
  virtual void idle() {}
  // Sleeps until the display sends something, `wakeFd` is readable or `timeoutMs` passed (negative:
  // without end). Returns at once once the connection is lost.
  virtual void wait(int timeoutMs, int wakeFd) = 0;
  // When the protocol wants to be dispatched without anything coming (a key repeat of its own).
  virtual double nextDue() const { return FramePacing::never; }

  // Draws `rows` of `frame` (all of them and the black round the picture when `whole`: the window lost
  // its contents or changed size; `rows` then says what changed in the picture itself) into a free buffer
  // and sends it: `held` when every buffer is still the display's or the display has yet to ask for the
  // next picture (the rows wait for the next call, which the display's answer wakes), `notShown` when the
  // window cannot be drawn yet.
  virtual Drawn draw(const ShownFrame& frame, RowSpan rows, bool whole) = 0;
  virtual void toggleFullscreen() = 0;
  // Takes the window off the desktop.
  virtual void hide() = 0;

  // The player closed the window, or another client destroyed it.
  virtual bool closeWanted() const = 0;
  // Once the connection to the display is gone: what it was to ("the X display :0"), with the cause where
  // known; empty while it stands.
  virtual std::string lostConnection() const = 0;
  // One refresh of the display, in milliseconds.
  virtual double frameIntervalMs() const = 0;
};

}  // namespace crossnumber
