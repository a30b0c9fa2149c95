// The buffer's size and scale.
#include "SurfaceLayout.h"

#include <algorithm>
#include <cmath>

#include "CompositorBounds.h"
#include "display/FrameRenderer.h"

namespace crossnumber {

SurfaceLayout layoutFor(PixelSize logical, int integerScale, int fractional120, bool background) {
  // Bounded before anything is multiplied: no size here, nor any product of one, leaves an int.
  logical = {std::clamp(logical.width, 1, maxDeviceSide), std::clamp(logical.height, 1, maxDeviceSide)};
  if (fractional120 > 0) {
    fractional120 = std::clamp(fractional120, minScale120, maxScale120);
    // Rounded half away from zero, as the protocol asks; a side past the bound is shown from fewer
    // device pixels, stretched by the viewport.
    auto device = [fractional120](int length) {
      long long rounded = std::llround(static_cast<double>(length) * fractional120 / 120.0);
      return static_cast<int>(std::clamp<long long>(rounded, 1, maxDeviceSide));
    };
    SurfaceLayout layout;
    layout.buffer = {device(logical.width), device(logical.height)};
    layout.viewport = true;
    layout.shownSize = logical;
    return layout;
  }
  int scale = std::clamp(integerScale, 1, maxOutputScale);
  // At most maxDeviceSide device pixels a side: a window larger than that shows its surface smaller.
  logical = {std::min(logical.width, maxDeviceSide / scale), std::min(logical.height, maxDeviceSide / scale)};
  SurfaceLayout layout;
  layout.buffer = {logical.width * scale, logical.height * scale};
  layout.bufferScale = scale;
  layout.shownSize = logical;
  // The picture alone wherever it is at a whole factor, its buffer rounded up to whole desktop pixels (a
  // column or row of black beside it where the scale does not divide it); a reduced picture keeps its
  // bars in the buffer.
  PicturePlacement placement = placePicture(layout.buffer);
  const PixelArea& area = placement.area;
  if (background && placement.scale > 0) {
    auto roundedUp = [scale](int length) { return (length + scale - 1) / scale * scale; };
    layout.buffer = {roundedUp(area.width), roundedUp(area.height)};
    layout.shownSize = {layout.buffer.width / scale, layout.buffer.height / scale};
    layout.position = {(logical.width - layout.shownSize.width) / 2, (logical.height - layout.shownSize.height) / 2};
    layout.pictureOnly = true;
  }
  return layout;
}

std::optional<GamePixel> gamePixelOn(const SurfaceLayout& layout, bool onPicture, int32_t x256, int32_t y256) {
  constexpr int fixedOne = 256;
  // In 64 bits: a point's coordinate from the compositor may be anywhere in an int32.
  long long x = x256;
  long long y = y256;
  if (!onPicture) {
    x -= static_cast<long long>(layout.position.width) * fixedOne;
    y -= static_cast<long long>(layout.position.height) * fixedOne;
  }
  // The picture's surface spans `shownSize`; counted in 256ths, a point inside a desktop pixel keeps its
  // place among the device pixels of a fractional scale.
  PixelSize shown{std::clamp(layout.shownSize.width, 0, maxDeviceSide) * fixedOne,
                  std::clamp(layout.shownSize.height, 0, maxDeviceSide) * fixedOne};
  if (x < 0 || y < 0 || x >= shown.width || y >= shown.height) return std::nullopt;
  return gamePixelAt(shown, layout.buffer, static_cast<int>(x), static_cast<int>(y));
}

PixelSize firstLogicalSize(PixelSize mode, double scale) {
  if (mode.width <= 0 || mode.height <= 0) return {frameWidth, frameHeight};
  mode = {std::min(mode.width, maxDeviceSide), std::min(mode.height, maxDeviceSide)};
  scale = std::clamp(scale, 1.0, static_cast<double>(maxOutputScale));
  PixelSize usable{static_cast<int>(mode.width / scale), static_cast<int>(mode.height / scale)};
  return firstClientSize(usable, assumedDecorations);
}

}  // namespace crossnumber

namespace crossnumber {

PixelSize firstLogicalSizeAtFraction(PixelSize mode, int fractional120) {
  if (mode.width <= 0 || mode.height <= 0) return {frameWidth, frameHeight};
  fractional120 = std::clamp(fractional120, minScale120, maxScale120);
  mode = {std::min(mode.width, maxDeviceSide), std::min(mode.height, maxDeviceSide)};
  // Chosen in device pixels: the picture's whole factor that fits with the frame, then the desktop size
  // whose device pixels (rounded as the protocol rounds) are exactly that picture.
  auto toDevice = [fractional120](int length) {
    return static_cast<int>(std::llround(static_cast<double>(length) * fractional120 / 120.0));
  };
  Decorations frame = assumedDecorations;
  PixelSize room{mode.width - toDevice(frame.left + frame.right), mode.height - toDevice(frame.top + frame.bottom)};
  int factor = std::min(room.width / frameWidth, room.height / frameHeight);
  if (factor < 1) return firstLogicalSize(mode, fractional120 / 120.0);
  // The smallest desktop size with at least those device pixels: where none gives them exactly, a
  // device pixel of black beside the picture, never a buffer one short of it (which would drop a factor).
  auto toLogical = [&](int device) {
    int length = static_cast<int>(static_cast<long long>(device) * 120 / fractional120);
    while (toDevice(length) < device) ++length;
    return length;
  };
  return {toLogical(frameWidth * factor), toLogical(frameHeight * factor)};
}

}  // namespace crossnumber
