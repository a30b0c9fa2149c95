// The region is every non-border pixel reachable from the start, whatever colour it has now: pixels that
// already carry the fill colour do not stop the fill. Visited pixels are marked, so the colours being
// painted never decide where the fill goes (this also makes a fill in the border colour safe).
#include "FloodFill.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace crossnumber {

namespace {

static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");

// The page's module, which every first visit downloads, keeps to the smaller code: one pixel at a time.
#ifdef __EMSCRIPTEN__
constexpr bool scanByWords = false;
#else
constexpr bool scanByWords = true;
#endif

constexpr uint64_t eachByte = 0x0101010101010101ULL;
constexpr uint64_t lowSevenBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t highBits = ~lowSevenBits;

// The high bit of every byte of `word` that is zero, and of no other: exact for every byte, not only the
// first, so that its complement is exact too.
uint64_t zeroBytes(uint64_t word) { return ~(((word & lowSevenBits) + lowSevenBits) | word | lowSevenBits); }

uint64_t load(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

// A fill's scan of one row runs over eight pixels at a time: a fill may look at every pixel of the display
// several times, and the title's fills take most of its drawing.
struct FloodFiller::OpenPixels {
  uint8_t* marks;
  const uint8_t* pixels;
  uint8_t generation;
  uint8_t border;

  // Neither visited in this fill nor of the border colour.
  bool open(int x) const { return marks[x] != generation && pixels[x] != border; }
  uint64_t closedBytes(int x) const {
    return zeroBytes(load(marks + x) ^ (eachByte * generation)) | zeroBytes(load(pixels + x) ^ (eachByte * border));
  }
  // The first closed x from `from` up to `to`, or to + 1.
  int firstClosedFrom(int from, int to) const {
    int x = from;
    for (; scanByWords && x + 7 <= to; x += 8)
      if (uint64_t found = closedBytes(x)) return x + std::countr_zero(found) / 8;
    for (; x <= to; ++x)
      if (!open(x)) return x;
    return to + 1;
  }
  // `seed` for the first pixel of every stretch of open pixels from `from` up to `to`.
  template <typename Seed>
  void eachOpenStretch(int from, int to, Seed seed) const {
    bool lastOpen = false;
    int x = from;
    for (; scanByWords && x + 7 <= to; x += 8) {
      const uint64_t openBytes = ~closedBytes(x) & highBits;
      uint64_t starts = openBytes & ~((openBytes << 8) | (lastOpen ? 0x80 : 0));
      for (; starts; starts &= starts - 1) seed(x + std::countr_zero(starts) / 8);
      lastOpen = (openBytes >> 63) != 0;
    }
    for (; x <= to; ++x) {
      const bool isOpen = open(x);
      if (isOpen && !lastOpen) seed(x);
      lastOpen = isOpen;
    }
  }
  // The last closed x before `from` down to `limit`, or limit - 1: one by one, as a run reaches past
  // the one that seeded it by a few pixels mostly.
  int lastClosedBefore(int from, int limit) const {
    int x = from - 1;
    while (x >= limit && open(x)) --x;
    return x;
  }
};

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

  // The rectangle of the painted runs, for the text layer.
  int paintedLeft = x, paintedRight = x, paintedTop = y, paintedBottom = y;
  stack_.clear();
  stack_.push_back({x, y});
  while (!stack_.empty()) {
    Seed seed = stack_.back();
    stack_.pop_back();
    const OpenPixels row{marks_.data() + index(0, seed.y), memory.pixels.data() + index(0, seed.y), generation, border};
    if (!row.open(seed.x)) continue;

    // Widen the seed to its whole run on this row and paint it.
    const int runStart = row.lastClosedBefore(seed.x, left) + 1;
    const int runEnd = row.firstClosedFrom(seed.x + 1, right) - 1;
    const int length = runEnd - runStart + 1;
    std::memset(row.marks + runStart, generation, static_cast<size_t>(length));
    std::memset(memory.pixels.data() + index(runStart, seed.y), fill, static_cast<size_t>(length));
    paintedLeft = std::min(paintedLeft, runStart);
    paintedRight = std::max(paintedRight, runEnd);
    paintedTop = std::min(paintedTop, seed.y);
    paintedBottom = std::max(paintedBottom, seed.y);

    // One seed for each open run touching the painted run on the rows above and below.
    for (int py : {seed.y - 1, seed.y + 1}) {
      if (py < top || py > bottom) continue;
      const OpenPixels next{marks_.data() + index(0, py), memory.pixels.data() + index(0, py), generation, border};
      next.eachOpenStretch(runStart, runEnd, [&](int px) { stack_.push_back({px, py}); });
    }
  }
  memory.printedText.markDrawn(paintedLeft, paintedTop, paintedRight, paintedBottom);
}

}  // namespace crossnumber
