// The readable text of the display in the form the page takes it: one UTF-16 code unit per cell (0 where
// no text shows), one attribute byte per cell, the mode and the text cursor; renewed only when it changed.
// Kept free of browser calls so that it can be checked on the build machine.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
  // rows() * columns entries, row by row.
  const std::vector<char16_t>& characters() const { return characters_; }
  const std::vector<uint8_t>& attributes() const { return attributes_; }

 private:
  std::optional<ReadableText> last_;
  std::vector<char16_t> characters_;
  std::vector<uint8_t> attributes_;
};

}  // namespace crossnumber
