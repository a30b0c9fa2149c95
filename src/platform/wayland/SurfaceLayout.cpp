// The buffer's size and scale.
#include "SurfaceLayout.h"

#include <algorithm>
#include <cmath>

#include "display/FrameRenderer.h"

namespace crossnumber {

SurfaceLayout layoutFor(PixelSize logical, int integerScale, int fractional120) {
  logical = {std::max(1, logical.width), std::max(1, logical.height)};
  if (fractional120 > 0) {
    // Rounded half away from zero, as the protocol asks.
    auto device = [fractional120](int length) {
      return std::max(1, static_cast<int>(std::lround(length * fractional120 / 120.0)));
    };
    return {{device(logical.width), device(logical.height)}, 1, true};
  }
  int scale = std::max(1, integerScale);
  return {{logical.width * scale, logical.height * scale}, scale, false};
}

PixelSize firstLogicalSize(PixelSize mode, double scale) {
  if (mode.width <= 0 || mode.height <= 0) return {frameWidth, frameHeight};
  scale = std::max(scale, 1.0 / 8);
  PixelSize usable{static_cast<int>(mode.width / scale), static_cast<int>(mode.height / scale)};
  return firstClientSize(usable, assumedDecorations);
}

}  // namespace crossnumber
