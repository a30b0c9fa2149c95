// The buffer's size and scale for the window's size and the output's scale, and the window's first size:
// in device pixels at integer and fractional scales, so that the picture gets the largest whole factor of
// them; small outputs get the reduced picture.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/wayland/SurfaceLayout.h"

using namespace crossnumber;

namespace {

TEST(SurfaceLayout, MakesTheBufferInDevicePixelsAtEveryScale) {
  const struct {
    const char* label;
    PixelSize logical;
    int integerScale;
    int fractional120;
    PixelSize buffer;
    int bufferScale;
    bool viewport;
    int pictureScale;  // the whole factor the picture gets in that buffer
  } cases[] = {
      {"scale 1", {640, 480}, 1, 0, {640, 480}, 1, false, 1},
      {"scale 2", {640, 480}, 2, 0, {1280, 960}, 2, false, 2},
      {"scale 3, tiled larger", {700, 500}, 3, 0, {2100, 1500}, 3, false, 3},
      {"fractional 1.5", {640, 480}, 2, 180, {960, 720}, 1, true, 1},
      {"fractional 1.25", {1024, 768}, 2, 150, {1280, 960}, 1, true, 2},
      {"fractional 1.0 offered", {640, 480}, 1, 120, {640, 480}, 1, true, 1},
      {"fractional rounds half away", {641, 481}, 1, 180, {962, 722}, 1, true, 1},
      {"a window under 1x at scale 2", {400, 300}, 2, 0, {800, 600}, 2, false, 1},
      {"a small window at scale 1", {400, 300}, 1, 0, {400, 300}, 1, false, 0},
      {"no size yet, no scale", {0, 0}, 0, 0, {1, 1}, 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SurfaceLayout layout = layoutFor(c.logical, c.integerScale, c.fractional120, false);
    EXPECT_EQ(layout.buffer.width, c.buffer.width);
    EXPECT_EQ(layout.buffer.height, c.buffer.height);
    EXPECT_EQ(layout.bufferScale, c.bufferScale);
    EXPECT_EQ(layout.viewport, c.viewport);
    EXPECT_FALSE(layout.pictureOnly);
    EXPECT_EQ(placePicture(layout.buffer).scale, c.pictureScale);
    // A buffer at an integer scale is a whole number of desktop pixels, as the protocol requires.
    EXPECT_EQ(layout.buffer.width % layout.bufferScale, 0);
    EXPECT_EQ(layout.buffer.height % layout.bufferScale, 0);
  }
}

TEST(SurfaceLayout, OnABackgroundTheBufferHoldsThePictureAloneCentred) {
  const struct {
    const char* label;
    PixelSize logical;
    int integerScale;
    int fractional120;
    bool pictureOnly;
    PixelSize buffer;
    PixelSize position;
  } cases[] = {
      {"a full-screen tile at 1x", {1024, 768}, 1, 0, true, {640, 480}, {192, 144}},
      {"the same output at scale 2", {512, 384}, 2, 0, true, {640, 480}, {96, 72}},
      {"1920x1080 at 2", {1920, 1080}, 2, 0, true, {2560, 1920}, {320, 60}},
      {"3x: rounded up to whole desktop pixels", {854, 640}, 3, 0, true, {2562, 1920}, {0, 0}},
      // 1080p at scale 3: the picture at 2x (1280x960), not the whole 1920x1080 window.
      {"1080p at 3: a column of black beside it", {640, 360}, 3, 0, true, {1281, 960}, {106, 20}},
      {"3x at 640x480", {640, 480}, 3, 0, true, {1920, 1440}, {0, 0}},
      {"reduced: the bars stay in the buffer", {400, 300}, 1, 0, false, {400, 300}, {0, 0}},
      {"fractional: the whole window", {1024, 768}, 1, 180, false, {1536, 1152}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SurfaceLayout layout = layoutFor(c.logical, c.integerScale, c.fractional120, true);
    EXPECT_EQ(layout.pictureOnly, c.pictureOnly);
    if (c.pictureOnly) {
      // The picture at the factor the whole window would give it, in less than a desktop pixel more.
      PicturePlacement placed = placePicture({c.logical.width * c.integerScale, c.logical.height * c.integerScale});
      EXPECT_EQ(placePicture(layout.buffer).scale, placed.scale);
      EXPECT_EQ(layout.buffer.width, c.buffer.width);
      EXPECT_EQ(layout.buffer.height, c.buffer.height);
      EXPECT_LT(layout.buffer.width - placed.area.width, c.integerScale);
      EXPECT_LT(layout.buffer.height - placed.area.height, c.integerScale);
      EXPECT_EQ(layout.position.width, c.position.width);
      EXPECT_EQ(layout.position.height, c.position.height);
      EXPECT_EQ(layout.shownSize.width * layout.bufferScale, layout.buffer.width);
    } else {
      EXPECT_EQ(layout.buffer.width, c.buffer.width);
      EXPECT_EQ(layout.buffer.height, c.buffer.height);
    }
  }
}

TEST(SurfaceLayout, OpensTheWindowAtTheLargestWholeFactorTheOutputHasRoomFor) {
  const struct {
    PixelSize mode;
    double scale;
    PixelSize first;
  } cases[] = {
      {{1024, 768}, 1, {640, 480}},    {{1920, 1080}, 1, {1280, 960}},
      {{2560, 1600}, 1, {1920, 1440}}, {{1920, 1080}, 2, {640, 480}},  // 960x540 on the desktop, 1280x960 device pixels
      {{2560, 1600}, 2, {640, 480}},   {{800, 600}, 1, {640, 480}},
      {{640, 480}, 1, {576, 432}},                               // below 1x with the frame: reduced
      {{800, 600}, 2, {336, 252}},     {{0, 0}, 1, {640, 480}},  // no output known
  };
  for (const auto& c : cases) {
    PixelSize first = firstLogicalSize(c.mode, c.scale);
    EXPECT_EQ(first.width, c.first.width) << c.mode.width << "x" << c.mode.height << " at " << c.scale;
    EXPECT_EQ(first.height, c.first.height) << c.mode.width << "x" << c.mode.height << " at " << c.scale;
  }
}

// Whatever the compositor's sizes and scales, the buffer stays within the largest screen's side and every
// product fits an int (a signed overflow here was undefined behaviour before the bounds).
TEST(SurfaceLayout, StaysWithinTheBoundsForAnySizeAndScale) {
  const int sides[] = {INT32_MIN, -1, 0, 1, 639, 640, 16384, 16385, 100000, INT32_MAX};
  const int scales[] = {INT32_MIN, -1, 0, 1, 2, 3, 8, 9, 1000, INT32_MAX};
  const int fractions[] = {INT32_MIN, -1, 0, 1, 119, 120, 150, 180, 210, 960, 10000, INT32_MAX};
  for (int width : sides)
    for (int height : {480, INT32_MAX})
      for (int scale : scales)
        for (int fraction : fractions)
          for (bool background : {false, true}) {
            SurfaceLayout layout = layoutFor({width, height}, scale, fraction, background);
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " scale " + std::to_string(scale) +
                         " fractional " + std::to_string(fraction));
            EXPECT_GE(layout.buffer.width, 1);
            EXPECT_GE(layout.buffer.height, 1);
            EXPECT_LE(layout.buffer.width, 16384);
            EXPECT_LE(layout.buffer.height, 16384);
            EXPECT_GE(layout.bufferScale, 1);
            EXPECT_LE(layout.bufferScale, 8);
            EXPECT_EQ(layout.buffer.width % layout.bufferScale, 0);
            // A point anywhere in an int32 maps to a game pixel or to nothing.
            for (int32_t at : {INT32_MIN, -1, 0, 255, INT32_MAX}) {
              std::optional<GamePixel> pixel = gamePixelOn(layout, !background, at, at);
              if (pixel) {
                EXPECT_LT(pixel->x, 640);
                EXPECT_LT(pixel->y, 480);
              }
            }
          }
}

TEST(SurfaceLayout, AtAFractionalScaleOpensAtTheSizeThePictureFillsAtAWholeFactor) {
  // KWin at 1.25, 1.5 and 1.75 (saying wl_output scale 2 beside it) and a few others.
  const struct {
    PixelSize mode;
    int scale120;
    int factor;  // the picture's whole factor in the window's device pixels
  } cases[] = {{{1920, 1080}, 150, 2}, {{1920, 1080}, 180, 2}, {{1920, 1080}, 210, 2}, {{3840, 2160}, 150, 4},
               {{3840, 2160}, 180, 4}, {{3840, 2160}, 210, 4}, {{2560, 1440}, 180, 2}, {{1920, 1080}, 120, 2},
               {{1920, 1080}, 240, 2}, {{1024, 768}, 180, 1},  {{1280, 800}, 150, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode.width) + "x" + std::to_string(c.mode.height) + " at " +
                 std::to_string(c.scale120) + "/120");
    PixelSize first = firstLogicalSizeAtFraction(c.mode, c.scale120);
    SurfaceLayout layout = layoutFor(first, 2, c.scale120, false);
    PicturePlacement placement = placePicture(layout.buffer);
    EXPECT_EQ(placement.scale, c.factor);
    // Filled: at most a device pixel of black beside it, where no desktop size gives it exactly.
    EXPECT_LE(layout.buffer.width - 640 * c.factor, 1);
    EXPECT_LE(layout.buffer.height - 480 * c.factor, 1);
    // Room for the frame on the output.
    EXPECT_LE(layout.buffer.width, c.mode.width);
    EXPECT_LE(layout.buffer.height + 48, c.mode.height);
  }
}

}  // namespace
