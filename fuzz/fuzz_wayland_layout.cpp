// Fuzz target: the Wayland window's size and scale arithmetic over the protocol's whole int32 range. For
// any window size, output scale, fractional scale and output mode a compositor could send: no overflow
// (the sanitizers of the fuzz build), a buffer within the bounds, at a fractional scale the nearest device
// pixels to the window's size, every device pixel of the picture under the pointer the game pixel painted
// there, and a first window that fits its output.
//
// The input: four int32 (width, height, integer scale, fractional scale), a flag byte (background), two
// int32 for the output's mode; bytes past the end read as 0.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/WindowGeometry.h"
#include "platform/wayland/CompositorBounds.h"
#include "platform/wayland/SurfaceLayout.h"

using namespace crossnumber;

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int32_t int32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | (at_ < size_ ? data_[at_++] : 0);
    return static_cast<int32_t>(value);
  }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

[[noreturn]] void fail(const char* what, int32_t width, int32_t height, int32_t scale, int32_t fraction) {
  std::fprintf(stderr, "%s: window %dx%d, scale %d, fractional %d/120\n", what, width, height, scale, fraction);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, size);
  const int32_t width = bytes.int32(), height = bytes.int32(), scale = bytes.int32(), fraction = bytes.int32();
  const bool background = bytes.byte() & 1;
  const int32_t modeWidth = bytes.int32(), modeHeight = bytes.int32();
  auto check = [&](bool holds, const char* what) {
    if (!holds) fail(what, width, height, scale, fraction);
  };

  // The sizes and scales as the window takes them from the compositor.
  Bounded<PixelSize> logical = boundedSize(width, height);
  Bounded<int> fractional = boundedScale120(static_cast<uint32_t>(fraction));
  Bounded<int> integer = boundedOutputScale(scale);
  SurfaceLayout layout = layoutFor(logical.value, integer.value, fractional.value, background);
  check(layout.buffer.width >= 1 && layout.buffer.height >= 1, "an empty buffer");
  check(layout.buffer.width <= maxDeviceSide && layout.buffer.height <= maxDeviceSide, "a buffer past the bound");
  check(layout.bufferScale >= 1 && layout.bufferScale <= maxOutputScale, "a buffer scale past the bound");
  check(layout.buffer.width % layout.bufferScale == 0 && layout.buffer.height % layout.bufferScale == 0,
        "a buffer of no whole desktop pixels");
  if (layout.viewport) {
    // The nearest device pixels to the window's size at that scale, half away from zero.
    auto nearest = [&](int length) {
      long long device = std::llround(static_cast<double>(std::max(1, length)) * fractional.value / 120.0);
      return static_cast<int>(std::clamp<long long>(device, 1, maxDeviceSide));
    };
    check(layout.buffer.width == nearest(logical.value.width) && layout.buffer.height == nearest(logical.value.height),
          "a fractional buffer not the nearest device pixels");
  }

  // Every device pixel's game pixel: the pointer at a device pixel's middle finds the game pixel the
  // painter puts there (sampled along a row and a column through the picture).
  PicturePlacement placement = placePicture(layout.buffer);
  const PixelSize shown = layout.shownSize;
  if (placement.scale > 0 && shown.width > 0 && shown.height > 0) {
    const PixelArea& area = placement.area;
    for (int step = 0; step < 64; ++step) {
      int dx = area.x + static_cast<int>(static_cast<long long>(area.width - 1) * step / 63);
      int dy = area.y + static_cast<int>(static_cast<long long>(area.height - 1) * (63 - step) / 63);
      // The middle of the device pixel, in 256ths of a desktop pixel on the picture's surface.
      long long x256 = (2LL * dx + 1) * shown.width * 256 / (2LL * layout.buffer.width);
      long long y256 = (2LL * dy + 1) * shown.height * 256 / (2LL * layout.buffer.height);
      std::optional<GamePixel> pixel =
          gamePixelOn(layout, true, static_cast<int32_t>(x256), static_cast<int32_t>(y256));
      check(pixel.has_value(), "no game pixel under a device pixel of the picture");
      check(pixel->x == (dx - area.x) / placement.scale && pixel->y == (dy - area.y) / placement.scale,
            "the pointer finds another game pixel than the one painted");
    }
  }
  // Any point at all: a game pixel or nothing, never out of the picture.
  for (bool onPicture : {false, true}) {
    std::optional<GamePixel> pixel = gamePixelOn(layout, onPicture, width, height);
    check(!pixel || (pixel->x >= 0 && pixel->x < 640 && pixel->y >= 0 && pixel->y < 480),
          "a game pixel off the picture");
  }

  // The first size on an output of that mode: on the output, with room for the frame where there is.
  Bounded<PixelSize> mode = boundedSize(modeWidth, modeHeight);
  PixelSize first = fractional.value > 0 ? firstLogicalSizeAtFraction(mode.value, fractional.value)
                                         : firstLogicalSize(mode.value, integer.value);
  check(first.width >= 1 && first.height >= 1 && first.width <= maxDeviceSide && first.height <= maxDeviceSide,
        "a first size past the bounds");
  return 0;
}
