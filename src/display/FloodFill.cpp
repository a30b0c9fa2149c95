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
  auto open = [&](int px, int py) { return !visited(px, py) && memory.pixel(px, py) != border; };

  stack_.clear();
  stack_.push_back({x, y});
  while (!stack_.empty()) {
    Seed seed = stack_.back();
    stack_.pop_back();
    if (!open(seed.x, seed.y)) continue;

    // Widen the seed to its whole run on this row and paint it.
    int runStart = seed.x, runEnd = seed.x;
    while (runStart > left && open(runStart - 1, seed.y)) --runStart;
    while (runEnd < right && open(runEnd + 1, seed.y)) ++runEnd;
    for (int px = runStart; px <= runEnd; ++px) {
      visit(px, seed.y);
      memory.pixel(px, seed.y) = fill;
    }

    // One seed for each open run touching the painted run on the rows above and below.
    for (int row : {seed.y - 1, seed.y + 1}) {
      if (row < top || row > bottom) continue;
      bool inRun = false;
      for (int px = runStart; px <= runEnd; ++px) {
        bool isOpen = open(px, row);
        if (isOpen && !inRun) stack_.push_back({px, row});
        inRun = isOpen;
      }
    }
  }
}

}  // namespace crossnumber
