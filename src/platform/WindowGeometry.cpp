// The picture's placement and the window's first size.
#include "WindowGeometry.h"

#include <algorithm>

#include "display/FrameRenderer.h"

namespace crossnumber {

namespace {

// The largest 4:3 area inside `room`, at least one pixel each way.
PixelSize reducedSize(PixelSize room) {
  int width = std::max(1, std::min(room.width, room.height * frameWidth / frameHeight));
  return {width, std::max(1, width * frameHeight / frameWidth)};
}

}  // namespace

PicturePlacement placePicture(PixelSize drawable) {
  int scale = std::max(0, std::min(drawable.width / frameWidth, drawable.height / frameHeight));
  PixelSize size = scale > 0 ? PixelSize{frameWidth * scale, frameHeight * scale} : reducedSize(drawable);
  return {scale, {(drawable.width - size.width) / 2, (drawable.height - size.height) / 2, size.width, size.height}};
}

std::optional<GamePixel> gamePixelAt(PixelSize window, PixelSize drawable, int x, int y) {
  if (window.width <= 0 || window.height <= 0 || x < 0 || y < 0 || x >= window.width || y >= window.height)
    return std::nullopt;
  // Device pixel the point's top-left corner falls in; 64-bit, as a 4K drawable times a 640 would not fit.
  long long deviceX = static_cast<long long>(x) * drawable.width / window.width;
  long long deviceY = static_cast<long long>(y) * drawable.height / window.height;
  PixelArea area = placePicture(drawable).area;
  deviceX -= area.x;
  deviceY -= area.y;
  if (deviceX < 0 || deviceY < 0 || deviceX >= area.width || deviceY >= area.height) return std::nullopt;
  return GamePixel{static_cast<int>(deviceX * frameWidth / area.width),
                   static_cast<int>(deviceY * frameHeight / area.height)};
}

PixelSize firstClientSize(PixelSize usable, Decorations frame) {
  PixelSize room{usable.width - frame.left - frame.right, usable.height - frame.top - frame.bottom};
  int scale = std::min(room.width / frameWidth, room.height / frameHeight);
  if (scale >= 1) return {frameWidth * scale, frameHeight * scale};
  return reducedSize(room);
}

}  // namespace crossnumber
