// The buffer's size and scale.
#include "SurfaceLayout.h"

#include <algorithm>
#include <cmath>

#include "display/FrameRenderer.h"

namespace crossnumber {

SurfaceLayout layoutFor(PixelSize logical, int integerScale, int fractional120, bool background) {
  logical = {std::max(1, logical.width), std::max(1, logical.height)};
  if (fractional120 > 0) {
    // Rounded half away from zero, as the protocol asks.
    auto device = [fractional120](int length) {
      return std::max(1, static_cast<int>(std::lround(length * fractional120 / 120.0)));
    };
    SurfaceLayout layout;
    layout.buffer = {device(logical.width), device(logical.height)};
    layout.viewport = true;
    layout.shownSize = logical;
    return layout;
  }
  int scale = std::max(1, integerScale);
  SurfaceLayout layout;
  layout.buffer = {logical.width * scale, logical.height * scale};
  layout.bufferScale = scale;
  layout.shownSize = logical;
  // The picture alone where it is at a whole factor whose size is whole desktop pixels too; a reduced
  // picture keeps its bars in the buffer.
  PicturePlacement placement = placePicture(layout.buffer);
  const PixelArea& area = placement.area;
  if (background && placement.scale > 0 && area.width % scale == 0 && area.height % scale == 0) {
    layout.buffer = {area.width, area.height};
    layout.shownSize = {area.width / scale, area.height / scale};
    layout.position = {area.x / scale, area.y / scale};
    layout.pictureOnly = true;
  }
  return layout;
}

std::optional<GamePixel> gamePixelOn(const SurfaceLayout& layout, bool onPicture, int32_t x256, int32_t y256) {
  constexpr int fixedOne = 256;
  if (!onPicture) {
    x256 -= layout.position.width * fixedOne;
    y256 -= layout.position.height * fixedOne;
  }
  // The picture's surface spans `shownSize`; counted in 256ths, a point inside a desktop pixel keeps its
  // place among the device pixels of a fractional scale.
  PixelSize shown{layout.shownSize.width * fixedOne, layout.shownSize.height * fixedOne};
  return gamePixelAt(shown, layout.buffer, x256, y256);
}

PixelSize firstLogicalSize(PixelSize mode, double scale) {
  if (mode.width <= 0 || mode.height <= 0) return {frameWidth, frameHeight};
  scale = std::max(scale, 1.0 / 8);
  PixelSize usable{static_cast<int>(mode.width / scale), static_cast<int>(mode.height / scale)};
  return firstClientSize(usable, assumedDecorations);
}

}  // namespace crossnumber
