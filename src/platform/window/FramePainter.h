// Paints the shown frame into a buffer of pixels as a PixelWriter stores them: at the largest whole
// factor that fits, centred on black, or reduced by area averaging where the buffer is smaller than the
// picture; only the rows asked for where the rest of the buffer still holds the frame. One painter for
// every window: the source-column table, the changed rows to buffer rows and the rule that a reduced
// picture is painted whole are the same whatever holds the pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "PixelWriter.h"
#include "platform/AreaReduction.h"
#include "platform/ShownFrame.h"
#include "platform/WindowGeometry.h"

namespace crossnumber {

// The unused byte of an XRGB pixel is set: some compositors take it for alpha, and would show a picture
// of zeros there as transparent.
inline constexpr uint32_t opaque = 0xFF000000;

class FramePainter {
 public:
  explicit FramePainter(PixelWriter writer = PixelWriter::xrgb32()) : writer_(writer) {}

  // `pixels` holds size.height rows of `stride` bytes. Returns the part of the buffer it changed.
  PixelArea paint(uint8_t* pixels, int stride, PixelSize size, const ShownFrame& frame, RowSpan rows);
  // Into XRGB pixels, rows of size.width.
  PixelArea paint(uint32_t* pixels, PixelSize size, const ShownFrame& frame, RowSpan rows) {
    return paint(reinterpret_cast<uint8_t*>(pixels), size.width * 4, size, frame, rows);
  }

 private:
  void takeSize(PixelSize size);
  void buildScaledRow(const uint8_t* source);

  PixelWriter writer_;
  PixelSize size_;
  PicturePlacement placement_;
  std::vector<int> sourceColumns_;  // target column to source column
  std::vector<uint8_t> scaledRow_;
  AreaReduction reduction_;
  std::vector<uint32_t> reduced_;
};

}  // namespace crossnumber
