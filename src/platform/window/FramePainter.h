// Paints the shown frame into a buffer of 32-bit XRGB pixels: at the largest whole factor that fits,
// centred on black, or reduced by area averaging where the buffer is smaller than the picture; only the
// rows asked for where the rest of the buffer still holds the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AreaReduction.h"
#include "platform/ShownFrame.h"
#include "platform/WindowGeometry.h"

namespace crossnumber {

// The unused byte of an XRGB pixel is set: some compositors take it for alpha, and would show a picture
// of zeros there as transparent.
inline constexpr uint32_t opaque = 0xFF000000;

class FramePainter {
 public:
  // `pixels` holds size.height rows of size.width pixels. Returns the part of the buffer it changed.
  PixelArea paint(uint32_t* pixels, PixelSize size, const ShownFrame& frame, RowSpan rows);

 private:
  void takeSize(PixelSize size);

  PixelSize size_;
  PicturePlacement placement_;
  std::vector<int> sourceColumns_;  // target column to source column
  std::vector<uint32_t> scaledRow_;
  AreaReduction reduction_;
  std::vector<uint32_t> reduced_;
};

}  // namespace crossnumber
