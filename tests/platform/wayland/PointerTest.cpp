// The pointer on the Wayland window: where a press lands in the picture from the surface's own
// coordinates (fixed-point, in desktop pixels) at integer and fractional scales, on a background with
// the picture above it and without, fullscreen and below 640x480; and which presses a pointer's event
// sequence gives.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <cmath>
#include <optional>

#include "platform/wayland/PointerState.h"
#include "platform/wayland/SurfaceLayout.h"

using namespace crossnumber;

namespace {

int32_t fixed(double desktopPixels) { return static_cast<int32_t>(std::lround(desktopPixels * 256)); }

TEST(PointerOnSurface, MapsTheSurfacePointToTheGamePixelShown) {
  const struct {
    const char* label;
    PixelSize window;  // on the desktop
    int integerScale;
    int fractional120;
    bool background;  // the picture a surface of its own, above a black background
    bool onPicture;   // the point on the picture's surface, not the window's
    double x, y;
    std::optional<GamePixel> pixel;
  } cases[] = {
      {"scale 1", {640, 480}, 1, 0, true, false, 100.5, 116, GamePixel{100, 116}},
      {"scale 1, bottom right corner", {640, 480}, 1, 0, true, false, 639.99, 479.99, GamePixel{639, 479}},
      {"scale 2, 4 device pixels a game pixel", {1280, 960}, 2, 0, true, false, 201.5, 233, GamePixel{100, 116}},
      {"scale 2, a quarter pixel short", {1280, 960}, 2, 0, true, false, 199.75, 233, GamePixel{99, 116}},
      {"fractional 1.5, 1x with bars", {640, 480}, 1, 180, true, false, 120, 100, GamePixel{20, 30}},
      // 106.75 desktop pixels are device pixel 160.125, the picture's first column; 106.5 is in the bar.
      {"fractional 1.5, the picture's first column", {640, 480}, 1, 180, true, false, 106.75, 80, GamePixel{0, 0}},
      {"fractional 1.5, the bar left of it", {640, 480}, 1, 180, true, false, 106.5, 80, std::nullopt},
      {"fractional 1.5 at 3x", {1280, 960}, 1, 180, true, false, 213.5, 160.25, GamePixel{106, 80}},
      {"fullscreen 1920x1080, 2x from (320, 60)", {1920, 1080}, 1, 0, true, false, 521, 293, GamePixel{100, 116}},
      {"fullscreen, on the picture's surface", {1920, 1080}, 1, 0, true, true, 201, 233, GamePixel{100, 116}},
      {"fullscreen, the bar left of the picture", {1920, 1080}, 1, 0, true, false, 319.5, 100, std::nullopt},
      {"fullscreen, the bar below it", {1920, 1080}, 1, 0, true, false, 600, 1021, std::nullopt},
      {"fullscreen, one surface with its bars", {1920, 1080}, 1, 0, false, false, 521, 293, GamePixel{100, 116}},
      {"fullscreen at scale 2, 3x from (160, 0)", {1280, 720}, 2, 0, true, false, 310.25, 174.25, GamePixel{100, 116}},
      {"below 640x480", {400, 300}, 1, 0, true, false, 200, 150, GamePixel{320, 240}},
      {"below 640x480, the last pixel", {400, 300}, 1, 0, true, false, 399.9, 299.9, GamePixel{638, 478}},
      {"below 640x480 and wider, from (50, 0)", {500, 300}, 1, 0, true, false, 50, 0, GamePixel{0, 0}},
      {"below 640x480 and wider, the bar", {500, 300}, 1, 0, true, false, 49, 10, std::nullopt},
      {"left of the window", {640, 480}, 1, 0, true, false, -0.5, 10, std::nullopt},
      {"below the window", {640, 480}, 1, 0, false, false, 10, 480, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SurfaceLayout layout = layoutFor(c.window, c.integerScale, c.fractional120, c.background);
    std::optional<GamePixel> pixel = gamePixelOn(layout, c.onPicture, fixed(c.x), fixed(c.y));
    ASSERT_EQ(pixel.has_value(), c.pixel.has_value());
    if (pixel) {
      EXPECT_EQ(pixel->x, c.pixel->x);
      EXPECT_EQ(pixel->y, c.pixel->y);
    }
  }
}

TEST(PointerState, GivesTheLeftButtonsPressesWhereThePointerIs) {
  int window = 0;  // a surface is only compared
  int frame = 0;
  PointerState pointer;
  EXPECT_FALSE(pointer.button(BTN_LEFT, true)) << "no focus yet";
  pointer.motion(fixed(5), fixed(5));
  EXPECT_FALSE(pointer.button(BTN_LEFT, true)) << "motion without focus";

  pointer.enter(&window, fixed(10), fixed(20));
  EXPECT_EQ(pointer.button(BTN_LEFT, true), (SurfacePoint{&window, fixed(10), fixed(20)})) << "at the enter";
  pointer.motion(fixed(30.5), fixed(40.25));
  EXPECT_EQ(pointer.button(BTN_LEFT, true), (SurfacePoint{&window, fixed(30.5), fixed(40.25)})) << "after motion";
  EXPECT_FALSE(pointer.button(BTN_LEFT, false)) << "a release";
  EXPECT_FALSE(pointer.button(BTN_RIGHT, true));
  EXPECT_FALSE(pointer.button(BTN_MIDDLE, true));

  pointer.leave();
  EXPECT_FALSE(pointer.button(BTN_LEFT, true)) << "after leave";
  pointer.motion(fixed(1), fixed(1));
  EXPECT_FALSE(pointer.button(BTN_LEFT, true)) << "motion after leave";

  // Over another surface of the window (its frame): the press names that surface.
  pointer.enter(&frame, fixed(3), fixed(4));
  EXPECT_EQ(pointer.button(BTN_LEFT, true), (SurfacePoint{&frame, fixed(3), fixed(4)}));
}

}  // namespace
