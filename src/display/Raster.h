// Clipped pixel primitives: lines by the display's line rule and axis-aligned rectangles. Coordinates are
// absolute pixels held in 64 bits so that far-away end points (macro strokes, huge reals) stay exact;
// only the part inside the clip rectangle is ever visited.
#pragma once

#include <cstdint>

#include "DisplayMemory.h"

namespace crossnumber {

// An inclusive rectangle of absolute pixels.
struct PixelRect {
  int64_t x1 = 0, y1 = 0, x2 = DisplayMemory::width - 1, y2 = DisplayMemory::height - 1;

  bool contains(int64_t x, int64_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

inline constexpr PixelRect wholeDisplay{};

// The line from (x1,y1) to (x2,y2), both ends included: M+1 pixels for M = max(|dx|,|dy|), starting at
// the end with the smaller x; after j major steps the minor coordinate has moved floor(j*m/M + 3/4).
// The pixels do not depend on which end comes first.
void drawClippedLine(DisplayMemory& memory, const PixelRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                     uint8_t colour);

// Rectangles with the corners in any order, both included.
void fillClippedRect(DisplayMemory& memory, const PixelRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                     uint8_t colour);
void outlineClippedRect(DisplayMemory& memory, const PixelRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                        uint8_t colour);

}  // namespace crossnumber
