// The changed-row comparison shared by the window and the web page.
#include "ShownFrame.h"

#include <algorithm>
#include <cstring>

namespace crossnumber {

// Keeps a palette-index copy of the last frame and narrows a graphics-after-graphics update to one
// span, from the first differing row to the last, with any equal rows between them included.
RowSpan ShownFrame::update(const DisplayMemory& memory, bool blinkOn) {
  RowSpan changed;
  if (valid_ && memory.mode == ScreenMode::graphics12 && mode_ == ScreenMode::graphics12) {
    // Starts as an empty span, returned as it is when no row differs; changes in rows 3 and 7 give
    // {3, 7}.
    changed = {frameHeight, -1};
    for (int y = 0; y < frameHeight; ++y) {
      const uint8_t* from = &memory.pixels[static_cast<std::size_t>(y) * frameWidth];
      uint8_t* to = &indices_[static_cast<std::size_t>(y) * frameWidth];
      if (std::memcmp(from, to, frameWidth) == 0) continue;
      for (int x = 0; x < frameWidth; ++x) to[x] = from[x] & 15;
      changed.first = std::min(changed.first, y);
      changed.last = y;
    }
  } else {
    renderFrameIndices(memory, indices_, blinkOn);
    changed = {0, frameHeight - 1};
  }
  mode_ = memory.mode;
  valid_ = true;
  return changed;
}

}  // namespace crossnumber
