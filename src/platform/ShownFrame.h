// The frame a backend last showed, as palette indices, and which of its rows a new frame changes: the
// title's blinking prompt changes a few rows, so only those are converted and sent.
#pragma once

#include <cstdint>
#include <vector>

#include "display/DisplayMemory.h"
#include "display/FrameRenderer.h"

namespace crossnumber {

struct RowSpan {
  int first = 0;
  int last = -1;  // inclusive; last < first for no rows
  bool empty() const { return last < first; }
  int count() const { return empty() ? 0 : last - first + 1; }
};

inline constexpr RowSpan allRows{0, frameHeight - 1};

inline bool coversAllRows(RowSpan rows) { return rows.first <= 0 && rows.last >= frameHeight - 1; }

class ShownFrame {
 public:
  ShownFrame() : indices_(static_cast<std::size_t>(frameWidth) * frameHeight, 0) {}

  // Takes `memory` as the frame shown now and returns the rows that differ from the one before. A graphics
  // frame after a graphics frame is compared row by row; anything else counts as all rows.
  RowSpan update(const DisplayMemory& memory, bool blinkOn);
  const uint8_t* row(int y) const { return &indices_[static_cast<std::size_t>(y) * frameWidth]; }

 private:
  std::vector<uint8_t> indices_;
  ScreenMode mode_ = ScreenMode::graphics12;
  bool valid_ = false;
};

}  // namespace crossnumber
