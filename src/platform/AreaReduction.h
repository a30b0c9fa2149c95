// The picture reduced for a window smaller than 640x480, or enlarged by a factor that is not whole (the
// web page's). Every target pixel is the average of the game pixels it covers, weighted by how much of
// each it covers: nearest-neighbour sampling would drop or double whole rows and columns, and with them
// the strokes of the glyphs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/ShownFrame.h"

namespace crossnumber {

class AreaReduction {
 public:
  // The largest target, per axis, in multiples of the picture's own size.
  static constexpr int maxFactor = 8;

  // Reduces `frame` to width x height (each at most maxFactor times the picture's own) as 0xRRGGBB
  // pixels, row by row.
  void reduce(const ShownFrame& frame, int width, int height, std::span<uint32_t> rgb);
  // The same for target rows firstRow to endRow - 1 only, into `rgb` from its start: a large picture can
  // be made in slices, each as it is in the whole.
  void reduceRows(const ShownFrame& frame, int width, int height, int firstRow, int endRow, std::span<uint32_t> rgb);

 private:
  // One source pixel's share of one target pixel, along one axis.
  struct Share {
    int source;
    uint32_t weight;
  };
  // Per target index, its shares; each target's weights add up to the source length.
  static void sharesFor(int sourceLength, int targetLength, std::vector<std::vector<Share>>& shares);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::vector<Share>> columns_;
  std::vector<std::vector<Share>> rows_;
  std::vector<uint32_t> sums_;  // red, green and blue sums of one target row
};

}  // namespace crossnumber
