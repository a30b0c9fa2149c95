// Lines are clipped arithmetically: the range of major steps whose pixels can lie inside the clip
// rectangle is solved for first, so a stroke a billion pixels long costs no more than one across the
// screen. The products involved can exceed 64 bits for such strokes, hence the 128-bit intermediates.
#include "Raster.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace crossnumber {

namespace {

using Wide = __int128;

// Floor and ceiling of a / b for b > 0.
Wide floorDiv(Wide a, Wide b) {
  Wide q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
Wide ceilDiv(Wide a, Wide b) {
  Wide q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

// The steps j (of a coordinate start + sign * j) that land in [low, high].
void stepsWithin(int64_t start, int sign, int64_t low, int64_t high, Wide& first, Wide& last) {
  if (sign > 0) {
    first = Wide{low} - start;
    last = Wide{high} - start;
  } else {
    first = Wide{start} - high;
    last = Wide{start} - low;
  }
}

}  // namespace

void drawClippedLine(DisplayMemory& memory, const PixelRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                     uint8_t colour) {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t dx = x2 - x1;  // never negative
  const int ySign = y2 < y1 ? -1 : 1;
  const int64_t ady = (y2 - y1) * ySign;
  const bool xMajor = dx >= ady;
  const int64_t major = xMajor ? dx : ady;
  const int64_t minor = xMajor ? ady : dx;

  if (major == 0) {
    if (clip.contains(x1, y1)) {
      memory.pixel(static_cast<int>(x1), static_cast<int>(y1)) = colour;
      memory.printedText.markDrawn(x1, y1, x1, y1);
    }
    return;
  }

  // Major coordinate a = a0 + aSign * j, minor b = b0 + bSign * k(j), k(j) = floor((4jm + 3M) / 4M).
  const int64_t a0 = xMajor ? x1 : y1;
  const int64_t b0 = xMajor ? y1 : x1;
  const int aSign = xMajor ? 1 : ySign;
  const int bSign = xMajor ? ySign : 1;

  Wide first = 0, last = major;
  Wide lo, hi;
  stepsWithin(a0, aSign, xMajor ? clip.x1 : clip.y1, xMajor ? clip.x2 : clip.y2, lo, hi);
  first = std::max(first, lo);
  last = std::min(last, hi);

  Wide kLow, kHigh;
  stepsWithin(b0, bSign, xMajor ? clip.y1 : clip.x1, xMajor ? clip.y2 : clip.x2, kLow, kHigh);
  const Wide M = major, m = minor;  // NOLINT(readability-identifier-naming): the names of the formula above
  if (m == 0) {
    if (kLow > 0 || kHigh < 0) return;
  } else {
    // k(j) >= kLow  <=>  4jm + 3M >= 4M kLow;  k(j) <= kHigh  <=>  4jm + 3M < 4M (kHigh + 1).
    first = std::max(first, ceilDiv(4 * M * kLow - 3 * M, 4 * m));
    last = std::min(last, floorDiv(4 * M * (kHigh + 1) - 3 * M - 1, 4 * m));
  }
  if (first > last) return;

  // Walk the visible steps with a running remainder; all of these fit 64 bits once j is known.
  const Wide numerator = 4 * first * m + 3 * M;
  int64_t k = static_cast<int64_t>(numerator / (4 * M));
  int64_t remainder = static_cast<int64_t>(numerator % (4 * M));
  const int64_t step = 4 * minor, wrap = 4 * major;
  int64_t a = static_cast<int64_t>(a0 + aSign * first);
  const int64_t firstX = xMajor ? a : b0 + bSign * k, firstY = xMajor ? b0 + bSign * k : a;
  int64_t x = firstX, y = firstY;
  for (Wide j = first; j <= last; ++j) {
    int64_t b = b0 + bSign * k;
    x = xMajor ? a : b;
    y = xMajor ? b : a;
    if (clip.contains(x, y)) memory.pixel(static_cast<int>(x), static_cast<int>(y)) = colour;
    a += aSign;
    remainder += step;
    if (remainder >= wrap) {
      remainder -= wrap;
      ++k;
    }
  }
  // The visible steps all lie in the clip rectangle and run monotonically from the first to the last, so
  // those two span every pixel drawn.
  memory.printedText.markDrawn(std::min(firstX, x), std::min(firstY, y), std::max(firstX, x), std::max(firstY, y));
}

void fillClippedRect(DisplayMemory& memory, const PixelRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                     uint8_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  x1 = std::max(x1, clip.x1);
  y1 = std::max(y1, clip.y1);
  x2 = std::min(x2, clip.x2);
  y2 = std::min(y2, clip.y2);
  if (x1 > x2 || y1 > y2) return;
  memory.printedText.markDrawn(x1, y1, x2, y2);
  for (int64_t y = y1; y <= y2; ++y)
    std::memset(&memory.pixel(static_cast<int>(x1), static_cast<int>(y)), colour, static_cast<size_t>(x2 - x1 + 1));
}

void outlineClippedRect(DisplayMemory& memory, const PixelRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                        uint8_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  fillClippedRect(memory, clip, x1, y1, x2, y1, colour);
  fillClippedRect(memory, clip, x1, y2, x2, y2, colour);
  fillClippedRect(memory, clip, x1, y1, x1, y2, colour);
  fillClippedRect(memory, clip, x2, y1, x2, y2, colour);
}

}  // namespace crossnumber
