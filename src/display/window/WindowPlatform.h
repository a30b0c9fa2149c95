// The platform of the real game: an SDL2 window showing the display memory scaled by whole factors, the
// keyboard of that window as a type-ahead buffer, the shift-flag byte and waits that keep the window alive.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "../Platform.h"

struct SDL_Window;
union SDL_Event;

// No window could be opened; the text names the cause.
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WindowPlatform : public Platform {
  static constexpr int frameHeightRows = DisplayMemory::height;

 public:
  // Opens the window, or throws WindowUnavailable. Also makes SIGINT and SIGTERM ask the run to end.
  WindowPlatform();
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  void present(const DisplayMemory& memory) override;
  std::string takeKey() override;
  void waitPasses(long passes) override;
  uint8_t readShiftFlags() override { return shiftFlags_; }
  void writeShiftFlags(uint8_t flags) override;
  bool quitRequested() const override;
  void finish(const DisplayMemory& memory) override;

 private:
  using Clock = std::chrono::steady_clock;

  void serviceUntil(Clock::time_point deadline, bool stopOnKey);
  void drainEvents();
  void handleEvent(const SDL_Event& event);
  void handleKeyDown(const SDL_Event& event);
  void handleText(const char* utf8);
  void pushKey(std::string key, int keypad = -1);
  void takeHostLocks();
  bool frameWanted(const DisplayMemory& memory) const;
  bool blinkPhase() const;
  void showFrame(const DisplayMemory& memory);
  void blit(int firstRow = 0, int lastRow = frameHeightRows - 1);
  void toggleFullscreen();

  SDL_Window* window_ = nullptr;
  std::vector<uint8_t> indices_;    // the frame last shown, as palette indices
  std::vector<int> sourceColumns_;  // blit's column map, kept between frames
  std::vector<uint8_t> scaledRow_;
  // A keypad key waits untranslated: it becomes a digit or a cursor key by the NumLock bit in force
  // when the program takes it, so keys typed ahead of the puzzle screen's lock change follow that change.
  struct BufferedKey {
    std::string bytes;
    int keypad = -1;  // index into the keypad table, or -1
  };
  std::deque<BufferedKey> keys_;
  uint8_t shiftFlags_ = 0;
  bool programWroteFlags_ = false;
  bool closed_ = false;
  bool fullscreen_ = false;
  bool dropNextText_ = false;  // the host's text for a keypad key that was already translated
  bool redrawWanted_ = false;  // the window lost its contents (resize, expose, fullscreen)

  const DisplayMemory* memory_ = nullptr;  // the memory of the current present/take/wait call
  uint64_t shownVersion_ = ~uint64_t{0};
  bool shownBlink_ = false;
  ScreenMode shownMode_ = ScreenMode::graphics12;
  const void* lastSurface_ = nullptr;  // the window surface last drawn on, and its size
  int lastSurfaceWidth_ = 0;
  int lastSurfaceHeight_ = 0;
  bool framePending_ = false;
  Clock::time_point nextFrameAt_{};
  Clock::duration frameInterval_ = std::chrono::microseconds(16667);
  Clock::time_point started_ = Clock::now();
};
