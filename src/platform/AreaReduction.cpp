// Area-averaging reduction of the shown frame.
#include "AreaReduction.h"

#include <algorithm>

#include "display/Palette.h"

namespace crossnumber {

// Measured in units of 1/(sourceLength * targetLength) of the picture, source pixel s spans
// [s*targetLength, (s+1)*targetLength) and target pixel t spans [t*sourceLength, (t+1)*sourceLength):
// their overlaps are whole numbers, so the weights are exact.
void AreaReduction::sharesFor(int sourceLength, int targetLength, std::vector<std::vector<Share>>& shares) {
  shares.assign(static_cast<size_t>(targetLength), {});
  for (int t = 0; t < targetLength; ++t) {
    int from = t * sourceLength;
    int to = from + sourceLength;
    for (int s = from / targetLength; s < sourceLength && s * targetLength < to; ++s) {
      int overlap = std::min(to, (s + 1) * targetLength) - std::max(from, s * targetLength);
      if (overlap > 0) shares[t].push_back({s, static_cast<uint32_t>(overlap)});
    }
  }
}

void AreaReduction::reduce(const ShownFrame& frame, int width, int height, std::span<uint32_t> rgb) {
  reduceRows(frame, width, height, 0, height, rgb);
}

void AreaReduction::reduceRows(const ShownFrame& frame, int width, int height, int firstRow, int endRow,
                               std::span<uint32_t> rgb) {
  width = std::clamp(width, 1, maxFactor * frameWidth);
  height = std::clamp(height, 1, maxFactor * frameHeight);
  firstRow = std::clamp(firstRow, 0, height);
  endRow = std::clamp(endRow, firstRow, height);
  if (width != width_ || height != height_) {
    sharesFor(frameWidth, width, columns_);
    sharesFor(frameHeight, height, rows_);
    width_ = width;
    height_ = height;
  }
  // A target pixel's weights add up to 640 * 480, so a channel's sum stays below 2^27.
  const uint32_t total = static_cast<uint32_t>(frameWidth) * frameHeight;
  sums_.resize(static_cast<size_t>(width) * 3);
  for (int ty = firstRow; ty < endRow; ++ty) {
    std::fill(sums_.begin(), sums_.end(), 0);
    for (const Share& row : rows_[ty]) {
      const uint8_t* source = frame.row(row.source);
      for (int tx = 0; tx < width; ++tx) {
        uint32_t* sum = &sums_[static_cast<size_t>(tx) * 3];
        for (const Share& column : columns_[tx]) {
          uint32_t colour = palette[source[column.source] & 15];
          uint32_t weight = row.weight * column.weight;
          sum[0] += ((colour >> 16) & 0xFF) * weight;
          sum[1] += ((colour >> 8) & 0xFF) * weight;
          sum[2] += (colour & 0xFF) * weight;
        }
      }
    }
    uint32_t* out = &rgb[static_cast<size_t>(ty - firstRow) * width];
    for (int tx = 0; tx < width; ++tx) {
      const uint32_t* sum = &sums_[static_cast<size_t>(tx) * 3];
      out[tx] =
          ((sum[0] + total / 2) / total) << 16 | ((sum[1] + total / 2) / total) << 8 | (sum[2] + total / 2) / total;
    }
  }
}

}  // namespace crossnumber
