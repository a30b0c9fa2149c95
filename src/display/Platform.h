// What the display services need from the machine under them: show the display memory, take keys,
// keep the shift-flag byte and wait. The backends in src/platform implement it.
#pragma once

#include <cstdint>
#include <string>

#include "DisplayMemory.h"

namespace crossnumber {

struct BoardRecord;

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the display memory if it changed since it was last shown (the platform may defer a frame while
  // keys are still waiting, but shows it before it blocks).
  virtual void present(const DisplayMemory& memory) = 0;

  // The next key of the type-ahead buffer, at once: "" when none is waiting, one byte for a character
  // key, the byte 0 and a scan code for the cursor and function keys.
  virtual std::string takeKey() = 0;

  // Sleeps until a key is waiting or the run is asked to end, showing the display meanwhile (a frame held
  // back, the text-mode blink). Called only when a poll would find nothing again and again: the one
  // before it was empty and nothing was drawn or waited since.
  virtual void waitForKey() = 0;

  // One busyWait of `passes` empty passes; keys typed meanwhile are buffered.
  virtual void waitPasses(long passes) = 0;

  // The keyboard shift-flag byte: bit 0x20 NumLock, bit 0x40 CapsLock.
  virtual uint8_t readShiftFlags() = 0;
  virtual void writeShiftFlags(uint8_t flags) = 0;

  // True once the player closed the window or the process was asked to end.
  virtual bool quitRequested() const = 0;

  // What the board holds now (puzzle/BoardRecord.h), handed on the puzzle screen and the solution view
  // after every key the game acted on (so often unchanged), and once more when the board has gone. For
  // front ends that present the board in their own way; a platform that draws only the pixels ignores it.
  virtual void describeBoard(const BoardRecord& board) { (void)board; }

  // The run is over: show the final screen (and leave it where the platform can).
  virtual void finish(const DisplayMemory& memory) = 0;
};

}  // namespace crossnumber
