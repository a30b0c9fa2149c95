// The platform of the game in a desktop window, whatever the protocol: the display memory shown at the
// display's pace, the keys of the window as the PC's type-ahead buffer, the shift-flag byte, waits that
// sleep in the protocol's one wait until a key, a signal or something on the display is due, and the end
// of the run, in order also when the connection to the display is lost.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "WindowProtocol.h"
#include "display/Platform.h"
#include "platform/FramePacing.h"
#include "platform/PcKeyboard.h"
#include "platform/ShiftFlagByte.h"
#include "platform/ShownFrame.h"

namespace crossnumber {

class WindowLoop : public Platform, WindowInput {
 public:
  using Opener = std::function<std::unique_ptr<WindowProtocol>()>;

  // Opens the window with `open` (which throws WindowUnavailable when it cannot), within the start-up
  // limit. Also makes SIGINT, SIGTERM and SIGHUP ask the run to end.
  explicit WindowLoop(const Opener& open);
  // For tests: a protocol already open, no signals, the clock given.
  WindowLoop(std::unique_ptr<WindowProtocol> protocol, double (*clock)());
  ~WindowLoop() override;
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  void present(const DisplayMemory& memory) override;
  std::string takeKey() override;
  void waitForKey() override;
  void waitPasses(long passes) override;
  uint8_t readShiftFlags() override { return shiftFlags_.read(); }
  void writeShiftFlags(uint8_t flags) override { shiftFlags_.write(flags); }
  bool quitRequested() const override;
  void finish(const DisplayMemory& memory) override;

  // What the connection went to once it was lost during the run ("the X display :0"); empty otherwise.
  std::string lostConnection() const { return protocol_->lostConnection(); }

 private:
  static double steadyNow();
  void serviceUntil(double deadline, bool stopOnKey);
  void handleEvents();
  void wait(double until);
  void showFrame(const DisplayMemory& memory);
  void draw(RowSpan rows);

  void keyAction(const KeyAction& action) override;
  void pointerPress(GamePixel pixel) override;
  void hostLocks(uint8_t known, uint8_t on) override { shiftFlags_.takeHostLocks(known, on); }
  void redrawWanted() override;

  double (*now_)();
  int wakeFd_ = -1;
  std::unique_ptr<WindowProtocol> protocol_;
  FramePacing pacing_;
  ShownFrame shown_;
  TypeAheadBuffer keys_;
  ShiftFlagByte shiftFlags_;
  bool redrawWanted_ = false;              // the window lost its contents or changed size or scale
  RowSpan waiting_;                        // rows shown while every buffer was held, not yet sent
  uint64_t inputsTaken_ = 0;               // keys, presses and redraws the protocol handed on
  const DisplayMemory* memory_ = nullptr;  // the memory of the current present/take/wait call
};

}  // namespace crossnumber
