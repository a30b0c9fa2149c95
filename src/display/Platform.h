// What the display services need from the machine under them: show the display memory, take keys,
// keep the shift-flag byte and wait. A window and a headless implementation exist.
#pragma once

#include <cstdint>
#include <string>

#include "DisplayMemory.h"

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the display memory if it changed since it was last shown (the platform may defer a frame while
  // keys are still waiting, but shows it before it blocks).
  virtual void present(const DisplayMemory& memory) = 0;

  // The next key of the type-ahead buffer: "" when none is waiting, one byte for a character key, the
  // byte 0 and a scan code for the cursor and function keys. May give the processor back for a moment
  // when nothing is waiting, but never holds a key back.
  virtual std::string takeKey() = 0;

  // One busyWait of `passes` empty passes; keys typed meanwhile are buffered.
  virtual void waitPasses(long passes) = 0;

  // The keyboard shift-flag byte: bit 0x20 NumLock, bit 0x40 CapsLock.
  virtual uint8_t readShiftFlags() = 0;
  virtual void writeShiftFlags(uint8_t flags) = 0;

  // True once the player closed the window or the process was asked to end.
  virtual bool quitRequested() const = 0;

  // The run is over: show the final screen (and leave it where the platform can).
  virtual void finish(const DisplayMemory& memory) = 0;
};
