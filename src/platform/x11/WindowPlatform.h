// The platform of the real game: an SDL2 window showing the display memory scaled by whole factors, the
// keyboard of that window as the PC's type-ahead buffer, the shift-flag byte, and waits that sleep in
// SDL's event wait until a key, a signal or something on the display is due.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Fullscreen.h"
#include "WindowPicture.h"
#include "WindowStartup.h"
#include "display/Platform.h"
#include "platform/FramePacing.h"
#include "platform/PcKeyboard.h"
#include "platform/ShiftFlagByte.h"
#include "platform/ShownFrame.h"

union SDL_Event;

namespace crossnumber {

class WindowPlatform : public Platform {
 public:
  // Opens the window, or throws WindowUnavailable. Also makes SIGINT, SIGTERM and SIGHUP ask the run to end.
  WindowPlatform();
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  void present(const DisplayMemory& memory) override;
  std::string takeKey() override;
  void waitForKey() override;
  void waitPasses(long passes) override;
  uint8_t readShiftFlags() override { return shiftFlags_.read(); }
  void writeShiftFlags(uint8_t flags) override;
  bool quitRequested() const override;
  void finish(const DisplayMemory& memory) override;

 private:
  static double now();
  void serviceUntil(double deadline, bool stopOnKey);
  void drainEvents();
  void handleEvent(const SDL_Event& event);
  void handleKeyDown(const SDL_Event& event);
  void handlePointerPress(int x, int y);
  void takeHostLocks();
  void showFrame(const DisplayMemory& memory);
  void redraw();
  void toggleFullscreen();

  SDL_Window* window_ = nullptr;
  FramePacing pacing_;
  ShownFrame shown_;
  std::unique_ptr<WindowPicture> picture_;
  TypeAheadBuffer keys_;
  ShiftFlagByte shiftFlags_;
  bool closed_ = false;
  Fullscreen fullscreen_;
  bool dropNextText_ = false;              // the host's text for a keypad key that already went into the buffer
  bool redrawWanted_ = false;              // the window lost its contents (resize, expose, fullscreen)
  const DisplayMemory* memory_ = nullptr;  // the memory of the current present/take/wait call
};

}  // namespace crossnumber
