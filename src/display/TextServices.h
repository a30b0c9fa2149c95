// Text on the display, the keyboard without waiting, the shift-flag byte and the busy wait.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "DisplayMemory.h"
#include "FailurePolicy.h"
#include "GraphicsServices.h"
#include "Palette.h"
#include "Platform.h"
#include "Status.h"

namespace crossnumber {

class TextServices {
 public:
  TextServices(DisplayMemory& memory, GraphicsServices& graphics, Platform& platform, FailurePolicy& failures);

  Status locate(int row, int column);
  // Mode 12: the foreground colour 0-15 of later text.
  Status setTextColor(int foreground);
  // Mode 0: foreground 0-31 (16-31 blinking) and background 0-15 (taken mod 8).
  Status setTextColor(int foreground, int background);
  // The same with named colours (no blinking).
  Status setTextColor(Color foreground) { return setTextColor(paletteIndex(foreground)); }
  Status setTextColor(Color foreground, Color background) {
    return setTextColor(paletteIndex(foreground), paletteIndex(background));
  }

  void printText(std::string_view bytes);
  void printLine(std::string_view bytes);
  void printSpaces(int count);

  // "" when no key is waiting; shows what was drawn first. Throws QuitRequested once the run is to end.
  std::string pollKey();

  uint8_t readKeyboardFlags();
  void writeKeyboardFlags(uint8_t flags);

  // Shows what was drawn, then waits `passes` passes. Throws QuitRequested once the run is to end.
  void busyWait(long passes);

  int cursorRow() const { return memory_.cursorRow; }
  int cursorColumn() const { return memory_.cursorColumn; }

 private:
  void lineEnd();
  void putCharacter(uint8_t byte);

  DisplayMemory& memory_;
  GraphicsServices& graphics_;
  Platform& platform_;
  FailurePolicy& failures_;
  bool lastPollEmpty_ = false;
  uint64_t versionAtLastPoll_ = 0;
};

}  // namespace crossnumber
