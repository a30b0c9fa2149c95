// The buffer's size and scale for the window's size and the output's scale, and the window's first size:
// in device pixels at integer and fractional scales, so that the picture gets the largest whole factor of
// them; small outputs get the reduced picture.
#include <gtest/gtest.h>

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
      {"3x needs whole desktop pixels", {854, 640}, 3, 0, false, {2562, 1920}, {0, 0}},
      {"3x at 640x480", {640, 480}, 3, 0, true, {1920, 1440}, {0, 0}},
      {"reduced: the bars stay in the buffer", {400, 300}, 1, 0, false, {400, 300}, {0, 0}},
      {"fractional: the whole window", {1024, 768}, 1, 180, false, {1536, 1152}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SurfaceLayout layout = layoutFor(c.logical, c.integerScale, c.fractional120, true);
    EXPECT_EQ(layout.pictureOnly, c.pictureOnly);
    if (c.pictureOnly) {
      PicturePlacement placed = placePicture({c.logical.width * c.integerScale, c.logical.height * c.integerScale});
      EXPECT_EQ(layout.buffer.width, placed.area.width);
      EXPECT_EQ(layout.buffer.height, placed.area.height);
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

}  // namespace
