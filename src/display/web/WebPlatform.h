// The platform of the game in a web page: the display memory painted onto a 640x480 canvas, the page's
// keyboard as a type-ahead buffer, the shift-flag byte kept here, and waits that give the page back to the
// browser (the build runs the game's straight-line loops under Asyncify).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "../Platform.h"

struct EmscriptenKeyboardEvent;

class WebPlatform : public Platform {
 public:
  // Finds the canvas (id "screen") and starts listening to the page's keyboard.
  WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void present(const DisplayMemory& memory) override;
  std::string takeKey() override;
  void waitPasses(long passes) override;
  uint8_t readShiftFlags() override { return shiftFlags_; }
  void writeShiftFlags(uint8_t flags) override;
  // A page is never closed under a running game: it simply goes away with it.
  bool quitRequested() const override { return false; }
  void finish(const DisplayMemory& memory) override;

 private:
  static int onKeyDown(int eventType, const EmscriptenKeyboardEvent* event, void* self);
  static int onAnimationFrame(double time, void* self);

  bool handleKeyDown(const EmscriptenKeyboardEvent& event);
  void requestFrame();
  bool frameWanted(const DisplayMemory& memory) const;
  bool blinkPhase() const;
  void paint(const DisplayMemory& memory, bool blinkOn);

  // A keypad key waits untranslated and becomes a digit or a cursor key by the NumLock bit in force when
  // the program takes it, so keys typed ahead of the puzzle screen's lock change follow that change.
  struct BufferedKey {
    std::string bytes;
    int keypad = -1;
  };
  std::deque<BufferedKey> keys_;
  uint8_t shiftFlags_ = 0;
  bool hostLocksTaken_ = false;

  std::vector<uint32_t> frame_;            // rendered as 0xRRGGBB, then reordered in place into canvas RGBA bytes
  const DisplayMemory* memory_ = nullptr;  // the run's memory, until finish
  uint64_t shownVersion_ = ~uint64_t{0};
  bool shownBlink_ = false;
  bool frameRequested_ = false;
  double started_ = 0;
};
