// The region is every non-border pixel reachable from the start, whatever colour it has now: pixels that
// already carry the fill colour do not stop the fill. Visited pixels are marked, so the colours being
// painted never decide where the fill goes (this also makes a fill in the border colour safe).
#include "FloodFill.h"

#include <algorithm>

namespace crossnumber {

void FloodFiller::startGeneration() {
  if (marks_.empty()) marks_.assign(static_cast<size_t>(DisplayMemory::width) * DisplayMemory::height, 0);
  if (++generation_ == 0) {  // wrapped: old marks could look current
    std::fill(marks_.begin(), marks_.end(), 0);
    generation_ = 1;
  }
}

void FloodFiller::fill(DisplayMemory& memory, const PixelRect& clip, int x, int y, uint8_t fill, uint8_t border) {
  if (!clip.contains(x, y) || memory.pixel(x, y) == border) return;
  startGeneration();
  const int left = static_cast<int>(clip.x1), right = static_cast<int>(clip.x2);
  const int top = static_cast<int>(clip.y1), bottom = static_cast<int>(clip.y2);
  const uint8_t generation = generation_;
  // A fill may look at every pixel of the display several times, so rows are reached through plain
  // pointers and the test for an open pixel (not visited, not the border colour) is written out in place:
  // in the sanitizer build an accessor call per pixel, each with its own checks, costs more than the fill.
  auto pixelsOf = [&](int py) { return memory.pixels.data() + index(0, py); };
  auto marksOf = [&](int py) { return marks_.data() + index(0, py); };

  // The rectangle of the painted runs, for the text layer.
  int paintedLeft = x, paintedRight = x, paintedTop = y, paintedBottom = y;
  stack_.clear();
  stack_.push_back({x, y});
  while (!stack_.empty()) {
    Seed seed = stack_.back();
    stack_.pop_back();
    uint8_t* const pixels = pixelsOf(seed.y);
    uint8_t* const marks = marksOf(seed.y);
    if (marks[seed.x] == generation || pixels[seed.x] == border) continue;

    // Widen the seed to its whole run on this row and paint it.
    int runStart = seed.x, runEnd = seed.x;
    while (runStart > left && marks[runStart - 1] != generation && pixels[runStart - 1] != border) --runStart;
    while (runEnd < right && marks[runEnd + 1] != generation && pixels[runEnd + 1] != border) ++runEnd;
    for (int px = runStart; px <= runEnd; ++px) {
      marks[px] = generation;
      pixels[px] = fill;
    }
    paintedLeft = std::min(paintedLeft, runStart);
    paintedRight = std::max(paintedRight, runEnd);
    paintedTop = std::min(paintedTop, seed.y);
    paintedBottom = std::max(paintedBottom, seed.y);

    // One seed for each open run touching the painted run on the rows above and below.
    for (int py : {seed.y - 1, seed.y + 1}) {
      if (py < top || py > bottom) continue;
      const uint8_t* const nextPixels = pixelsOf(py);
      const uint8_t* const nextMarks = marksOf(py);
      bool inRun = false;
      for (int px = runStart; px <= runEnd; ++px) {
        bool isOpen = nextMarks[px] != generation && nextPixels[px] != border;
        if (isOpen && !inRun) stack_.push_back({px, py});
        inRun = isOpen;
      }
    }
  }
  memory.printedText.markDrawn(paintedLeft, paintedTop, paintedRight, paintedBottom);
}

}  // namespace crossnumber
