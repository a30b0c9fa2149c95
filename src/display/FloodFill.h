// Span flood fill over the display pixels with an explicit stack, linear in the area painted.
#pragma once

#include <cstdint>
#include <vector>

#include "DisplayMemory.h"
#include "Raster.h"

namespace crossnumber {

class FloodFiller {
 public:
  // Paints every pixel of the 4-connected region around (x,y) that is not of colour `border`, bounded by
  // `clip`, in colour `fill`. Nothing when the point is outside `clip` or has the border colour.
  void fill(DisplayMemory& memory, const PixelRect& clip, int x, int y, uint8_t fill, uint8_t border);

 private:
  struct Seed {
    int x, y;
  };
  struct OpenPixels;

  static size_t index(int x, int y) { return static_cast<size_t>(y) * DisplayMemory::width + x; }
  void startGeneration();

  // One mark per display pixel: a pixel is visited in this fill when its mark equals the generation,
  // so the marks are cleared only once in 255 fills. A byte each keeps them as small as the display.
  std::vector<uint8_t> marks_;
  uint8_t generation_ = 0;
  std::vector<Seed> stack_;
};

}  // namespace crossnumber
