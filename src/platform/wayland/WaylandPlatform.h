// The platform of the game on Wayland: its own window on the compositor, the display memory drawn into
// shared-memory buffers in device pixels, the seats' keyboards as the PC's type-ahead buffer and
// shift-flag byte, and waits that sleep in one poll on the connection and the signal wake-up until a key,
// a signal or something on the display is due.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "FramePainter.h"
#include "OutputScales.h"
#include "PointerCursor.h"
#include "ShmPool.h"
#include "WaylandConnection.h"
#include "WaylandSeats.h"
#include "WaylandWindow.h"
#include "display/Platform.h"
#include "platform/FramePacing.h"
#include "platform/PcKeyboard.h"
#include "platform/ShiftFlagByte.h"
#include "platform/ShownFrame.h"

namespace crossnumber {

class WaylandPlatform : public Platform {
 public:
  // Opens the window, or throws WindowUnavailable. Also makes SIGINT, SIGTERM and SIGHUP ask the run to end.
  WaylandPlatform();
  ~WaylandPlatform() override;
  WaylandPlatform(const WaylandPlatform&) = delete;
  WaylandPlatform& operator=(const WaylandPlatform&) = delete;

  void present(const DisplayMemory& memory) override;
  std::string takeKey() override;
  void waitForKey() override;
  void waitPasses(long passes) override;
  uint8_t readShiftFlags() override { return shiftFlags_.read(); }
  void writeShiftFlags(uint8_t flags) override { shiftFlags_.write(flags); }
  bool quitRequested() const override;
  void finish(const DisplayMemory& memory) override;

 private:
  static double now();
  void serviceUntil(double deadline, bool stopOnKey);
  void handleEvents();
  void wait(double until);
  void showFrame(const DisplayMemory& memory);
  void draw(RowSpan rows);

  int wakeFd_ = -1;
  // Declared first, to be disconnected last.
  std::unique_ptr<WaylandConnection> connection_;
  WaylandSeats seats_;
  OutputScales scales_;
  std::unique_ptr<ShmPool> pool_;
  std::unique_ptr<PointerCursor> cursor_;
  std::unique_ptr<WaylandWindow> window_;
  FramePainter painter_;
  FramePacing pacing_;
  ShownFrame shown_;
  TypeAheadBuffer keys_;
  ShiftFlagByte shiftFlags_;
  bool lost_ = false;
  bool fractionalKnown_ = false;           // the compositor has said its preferred scale
  bool redrawWanted_ = false;              // the window lost its contents or changed size or scale
  RowSpan waiting_;                        // rows shown while every buffer was held, not yet sent
  const DisplayMemory* memory_ = nullptr;  // the memory of the current present/take/wait call
};

}  // namespace crossnumber
