// The platform of the game in a web page: the display memory painted onto a 640x480 canvas, its readable
// text, the board record and the reader's view and words (reader/) handed to the page with each frame
// that changes them (for screen readers),
// the page's keyboard and presses on the picture as the PC's type-ahead buffer, the shift-flag byte kept
// here, and waits that give the page back to the browser until a key or the next due moment (the build
// runs the game's loops under Asyncify).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/Platform.h"
#include "platform/FramePacing.h"
#include "platform/PcKeyboard.h"
#include "platform/ShiftFlagByte.h"
#include "platform/ShownFrame.h"
#include "platform/web/ScreenText.h"
#include "platform/web/WebPicture.h"
#include "puzzle/BoardRecord.h"
#include "reader/Narrator.h"

struct EmscriptenKeyboardEvent;

namespace crossnumber {

class WebPlatform : public Platform {
 public:
  // Finds the canvas (id "screen") and starts listening to the page's keyboard.
  WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void present(const DisplayMemory& memory) override;
  std::string takeKey() override;
  void waitForKey() override;
  void waitPasses(long passes) override;
  uint8_t readShiftFlags() override { return shiftFlags_.read(); }
  void writeShiftFlags(uint8_t flags) override;
  // A page is never closed under a running game: it simply goes away with it.
  bool quitRequested() const override { return false; }
  void describeBoard(const BoardRecord& board) override;
  void finish(const DisplayMemory& memory) override;

  // A press of the pointer at a game pixel, from the page.
  void takePress(GamePixel pixel);

 private:
  static int onKeyDown(int eventType, const EmscriptenKeyboardEvent* event, void* self);
  static int onAnimationFrame(double time, void* self);

  bool handleKeyDown(const EmscriptenKeyboardEvent& event);
  void requestFrame();
  void paint(const DisplayMemory& memory, bool blinkOn);
  void showText(const DisplayMemory& memory);

  TypeAheadBuffer keys_;
  ShiftFlagByte shiftFlags_;

  FramePacing pacing_;
  ShownFrame shown_;
  std::vector<uint32_t> rgba_;             // the canvas's bytes R, G, B, A, kept between frames
  ScreenText text_;                        // the readable text the page was last given
  WebPicture picture_;                     // the page's resampled picture, from shown_
  std::optional<BoardRecord> board_;       // the board record not yet handed to the page
  std::optional<BoardRecord> record_;      // the last board record, for the reader's view
  bool recordChanged_ = false;             // since the reader's view was last made
  Narrator narrator_;                      // the words the page's reader says
  const DisplayMemory* memory_ = nullptr;  // the run's memory, until finish
  bool frameRequested_ = false;
};

}  // namespace crossnumber
