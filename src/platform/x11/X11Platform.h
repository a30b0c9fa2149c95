// The game's window on X11 as the shared loop sees it (window/WindowProtocol.h): a window of its own on
// the X server through xcb, with the properties window managers read (ICCCM, EWMH), the picture in the
// screen's own pixel format (window/FramePainter.h), the core keyboard through XKB, fullscreen with or
// without a window manager, and one poll on the connection and the loop's wake-up.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "Fullscreen.h"
#include "X11Connection.h"
#include "X11Keyboard.h"
#include "X11Picture.h"
#include "platform/WindowGeometry.h"
#include "platform/window/WindowProtocol.h"

namespace crossnumber {

class X11Platform : public WindowProtocol {
 public:
  // Opens the window on the display DISPLAY names, or throws WindowUnavailable.
  X11Platform();
  ~X11Platform() override;
  X11Platform(const X11Platform&) = delete;
  X11Platform& operator=(const X11Platform&) = delete;

  void dispatch(WindowInput& input) override;
  void idle() override { keyboard_->prepare(); }
  void wait(int timeoutMs, int wakeFd) override;
  Drawn draw(const ShownFrame& frame, RowSpan rows, bool whole) override;
  void toggleFullscreen() override { fullscreen_.toggle(*connection_, window_); }
  void hide() override;
  bool closeWanted() const override { return closed_; }
  std::string lostConnection() const override;
  double frameIntervalMs() const override { return 1000.0 / 60; }

 private:
  void handle(const xcb_generic_event_t& event, WindowInput& input);
  void keyEvent(xcb_keycode_t keycode, bool pressed, WindowInput& input);

  std::unique_ptr<X11Connection> connection_;
  std::unique_ptr<X11Keyboard> keyboard_;
  std::unique_ptr<X11Picture> picture_;
  xcb_window_t window_ = 0;
  xcb_colormap_t ownColormap_ = 0;
  PixelSize size_;
  PixelSize usable_;
  PixelSize firstSize_;
  bool frameTold_ = false;  // the window manager said how large its frame is
  Fullscreen fullscreen_;
  bool closed_ = false;  // closed by the player, or destroyed by another client
};

}  // namespace crossnumber
