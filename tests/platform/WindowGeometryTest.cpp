// The picture's place in a window and the window's first size: whole factors wherever they fit, and a
// first window that fits the screen with the window manager's frame round it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/WindowGeometry.h"

using namespace crossnumber;

namespace {

// Checks three calculations that share one 640x480 picture: where it is placed in a drawable area,
// which game pixel lies under a window point, and how large the first window may be. Placement
// uses the largest whole factor that fits and centres the result; when not even factor 1 fits,
// scale is 0 and the picture shrinks with its 4:3 shape kept. Pointer lookup has to undo exactly
// that placement, bars included. Each test walks a table of worked sizes, and the last one sweeps
// many small screens for general rules.
struct PlacementCase {
  PixelSize drawable;
  int scale;
  PixelArea area;
};

TEST(WindowGeometry, PlacesThePictureAtTheLargestWholeFactorCentredOrReducedBelowIt) {
  // The halves of an odd margin round down: 1279 wide leaves 639 beside the picture, so x is 319.
  // At 639x480 the width is the limit and the height becomes 639 * 3 / 4 = 479.
  const PlacementCase cases[] = {
      {{640, 480}, 1, {0, 0, 640, 480}},
      {{1279, 959}, 1, {319, 239, 640, 480}},
      {{1280, 960}, 2, {0, 0, 1280, 960}},
      {{1920, 1080}, 2, {320, 60, 1280, 960}},  // a scale-2 output of 960x540 points
      {{2560, 1440}, 3, {320, 0, 1920, 1440}},
      {{700, 1000}, 1, {30, 260, 640, 480}},
      {{320, 240}, 0, {0, 0, 320, 240}},
      {{639, 480}, 0, {0, 0, 639, 479}},
      {{400, 240}, 0, {40, 0, 320, 240}},
      {{320, 400}, 0, {0, 80, 320, 240}},
      {{1, 1}, 0, {0, 0, 1, 1}},
  };
  for (const PlacementCase& c : cases) {
    PicturePlacement placed = placePicture(c.drawable);
    SCOPED_TRACE(testing::Message() << c.drawable.width << "x" << c.drawable.height);
    EXPECT_EQ(placed.scale, c.scale);
    EXPECT_EQ(placed.area.x, c.area.x);
    EXPECT_EQ(placed.area.y, c.area.y);
    EXPECT_EQ(placed.area.width, c.area.width);
    EXPECT_EQ(placed.area.height, c.area.height);
  }
}

// The point is in window units, while the picture is laid out in device pixels; the two sizes
// differ on a scaled output, so both are part of a case. No pixel means the point is outside the
// picture.
struct PointerCase {
  const char* what;
  PixelSize window;
  PixelSize drawable;
  int x, y;
  std::optional<GamePixel> pixel;
};

TEST(WindowGeometry, APointInTheWindowLandsOnTheGamePixelDrawnThere) {
  // Traced for the 960x540 window on 1920x1080 device pixels: point 185,88 doubles to 370,176,
  // loses the bars of 320 and 60 to give 50,116, and at factor 2 lands on game pixel 25,58.
  const PointerCase cases[] = {
      {"1x, first pixel", {640, 480}, {640, 480}, 0, 0, GamePixel{0, 0}},
      {"1x, last pixel", {640, 480}, {640, 480}, 639, 479, GamePixel{639, 479}},
      {"1x, past the window", {640, 480}, {640, 480}, 640, 100, std::nullopt},
      {"1x, negative", {640, 480}, {640, 480}, -1, 100, std::nullopt},
      {"2x, a block's last device pixel", {1280, 960}, {1280, 960}, 101, 233, GamePixel{50, 116}},
      {"2x, the next block", {1280, 960}, {1280, 960}, 102, 234, GamePixel{51, 117}},
      {"3x", {1920, 1440}, {1920, 1440}, 152, 350, GamePixel{50, 116}},
      {"2x with bars: left bar", {1920, 1080}, {1920, 1080}, 319, 500, std::nullopt},
      {"2x with bars: first picture column", {1920, 1080}, {1920, 1080}, 320, 60, GamePixel{0, 0}},
      {"2x with bars: top bar", {1920, 1080}, {1920, 1080}, 700, 59, std::nullopt},
      {"2x with bars: bottom bar", {1920, 1080}, {1920, 1080}, 700, 1020, std::nullopt},
      {"2x with bars: last picture pixel", {1920, 1080}, {1920, 1080}, 1599, 1019, GamePixel{639, 479}},
      {"1x centred in a larger window", {1279, 959}, {1279, 959}, 319 + 100, 239 + 116, GamePixel{100, 116}},
      {"window units at twice the device pixels", {960, 540}, {1920, 1080}, 185, 88, GamePixel{25, 58}},
      {"reduced to half", {320, 240}, {320, 240}, 50, 58, GamePixel{100, 116}},
      {"reduced with bars", {400, 240}, {400, 240}, 39, 100, std::nullopt},
      {"reduced with bars, inside", {400, 240}, {400, 240}, 40 + 50, 58, GamePixel{100, 116}},
      {"reduced by one pixel: the last row starts in game row 478",
       {639, 480},
       {639, 480},
       638,
       478,
       GamePixel{638, 478}},
      {"reduced by one pixel: below the picture", {639, 480}, {639, 480}, 100, 479, std::nullopt},
      {"an empty window", {0, 0}, {0, 0}, 0, 0, std::nullopt},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<GamePixel> pixel = gamePixelAt(c.window, c.drawable, c.x, c.y);
    // Stops the case here when only one side has a value, because the lines below dereference
    // both.
    ASSERT_EQ(pixel.has_value(), c.pixel.has_value());
    if (pixel) {
      EXPECT_EQ(pixel->x, c.pixel->x);
      EXPECT_EQ(pixel->y, c.pixel->y);
    }
  }
}

struct FirstSizeCase {
  const char* screen;
  PixelSize usable;
  Decorations frame;
  PixelSize client;
};

TEST(WindowGeometry, FirstSizeFitsTheUsableAreaFrameIncluded) {
  const Decorations openbox{21, 1, 5, 1};
  // The frame comes off the usable area before a size is chosen. For 640x480 with this frame, 480
  // - 21 - 5 leaves 454 rows, which allow a width of 605, and 605 * 3 / 4 rounds down to 453.
  const FirstSizeCase cases[] = {
      // 1920x1440 would leave the title bar and the bottom of the frame off the screen.
      {"2560x1440 with a title bar", {2560, 1440}, openbox, {1280, 960}},
      {"3440x1440 with a title bar", {3440, 1440}, openbox, {1280, 960}},
      {"2560x1440, frame not reported yet", {2560, 1440}, assumedDecorations, {1280, 960}},
      {"1400x1050 test screen", {1400, 1050}, assumedDecorations, {1280, 960}},
      {"1024x768", {1024, 768}, assumedDecorations, {640, 480}},
      {"1920x1080 less a panel", {1920, 1048}, openbox, {1280, 960}},
      {"3840x2160", {3840, 2160}, openbox, {2560, 1920}},
      {"640x480 exactly: the frame does not fit at 1x", {640, 480}, openbox, {605, 453}},
      {"320x240", {320, 240}, assumedDecorations, {256, 192}},
      {"320x240 without a frame", {320, 240}, {}, {320, 240}},
  };
  for (const FirstSizeCase& c : cases) {
    SCOPED_TRACE(c.screen);
    PixelSize client = firstClientSize(c.usable, c.frame);
    EXPECT_EQ(client.width, c.client.width);
    EXPECT_EQ(client.height, c.client.height);
    // These two hold for every row whatever its expected size: the client plus its frame may not
    // exceed the usable area.
    EXPECT_LE(client.width + c.frame.left + c.frame.right, c.usable.width);
    EXPECT_LE(client.height + c.frame.top + c.frame.bottom, c.usable.height);
  }
}

TEST(WindowGeometry, AFirstSizeBelowThePictureKeepsItsShapeAndIsNeverEmpty) {
  // The steps of 7 and 11 sample narrow, flat and near-square screens without trying every size,
  // starting from a single pixel.
  for (int width = 1; width <= 700; width += 7) {
    for (int height = 1; height <= 560; height += 11) {
      PixelSize client = firstClientSize({width, height}, {});
      ASSERT_GE(client.width, 1);
      ASSERT_GE(client.height, 1);
      // Below 640 wide the picture is being reduced, so the size must stay within the screen and
      // keep its shape. From 640 on, whole factors apply.
      if (client.width < 640) {
        ASSERT_LE(client.width, width);
        ASSERT_LE(client.height, std::max(1, height));
        // An exact 4:3 size gives 0 here; rounding to whole pixels may leave a little. 605x453
        // gives 1815 - 1812 = 3.
        ASSERT_LE(std::abs(client.width * 3 - client.height * 4), 4) << width << "x" << height;
      }
    }
  }
}

}  // namespace
