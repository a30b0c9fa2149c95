// The game's window on Wayland as the shared loop sees it (window/WindowProtocol.h): its own window on
// the compositor, the display memory drawn into shared-memory buffers in device pixels, the seats'
// keyboards and pointers, and one poll on the connection and the loop's wake-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OutputScales.h"
#include "PointerCursor.h"
#include "ShmPool.h"
#include "WaylandConnection.h"
#include "WaylandSeats.h"
#include "WaylandWindow.h"
#include "platform/window/FramePainter.h"
#include "platform/window/WindowProtocol.h"

namespace crossnumber {

class WaylandPlatform : public WindowProtocol {
 public:
  // Opens the window, or throws WindowUnavailable.
  WaylandPlatform();
  ~WaylandPlatform() override;
  WaylandPlatform(const WaylandPlatform&) = delete;
  WaylandPlatform& operator=(const WaylandPlatform&) = delete;

  void dispatch(WindowInput& input) override;
  void idle() override { seats_.prepare(); }
  void wait(int timeoutMs, int wakeFd) override;
  double nextDue() const override { return seats_.nextRepeat(); }
  Drawn draw(const ShownFrame& frame, RowSpan rows, bool whole) override;
  void toggleFullscreen() override { window_->toggleFullscreen(); }
  void hide() override;
  bool closeWanted() const override { return window_->closeWanted(); }
  std::string lostConnection() const override { return lost_; }
  double frameIntervalMs() const override { return scales_.frameIntervalMs(); }

 private:
  static double now();
  void lose(const std::string& cause);

  // Declared first, to be disconnected last.
  std::unique_ptr<WaylandConnection> connection_;
  WaylandSeats seats_;
  OutputScales scales_;
  std::unique_ptr<ShmPool> pool_;
  std::unique_ptr<PointerCursor> cursor_;
  std::unique_ptr<WaylandWindow> window_;
  FramePainter painter_;
  std::string lost_;
  bool fractionalKnown_ = false;  // the compositor has said its preferred scale
};

}  // namespace crossnumber
