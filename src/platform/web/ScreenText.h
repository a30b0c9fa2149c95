// The readable text of the display in the form the page takes it: one UTF-16 code unit per cell (0 where
// no text shows), one attribute byte per cell, the mode and the text cursor; renewed only when it changed.
// Kept free of browser calls so that it can be checked on the build machine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "display/DisplayMemory.h"
#include "display/ReadableText.h"

namespace crossnumber {

class ScreenText {
 public:
  // Reads the display as it is shown now; true when its text, colours, mode or cursor differ from the
  // last reading, which is then what the accessors give.
  bool update(const DisplayMemory& memory);

  int rows() const { return last_ ? last_->rows : 0; }
  static constexpr int columns = ReadableText::columns;
  int mode() const { return last_ && last_->mode == ScreenMode::text0 ? 0 : 12; }
  int cursorRow() const { return last_ ? last_->cursorRow : 1; }
  int cursorColumn() const { return last_ ? last_->cursorColumn : 1; }
  // Row by row; the first rows() * columns entries hold the screen.
  const char16_t* characters() const { return characters_.data(); }
  const uint8_t* attributes() const { return attributes_.data(); }
  // The last reading itself; only after an update.
  const ReadableText& reading() const { return *last_; }

 private:
  static constexpr std::size_t cells = ReadableText{}.cells.size();
  std::optional<ReadableText> last_;
  std::array<char16_t, cells> characters_{};
  std::array<uint8_t, cells> attributes_{};
};

}  // namespace crossnumber
