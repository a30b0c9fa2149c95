// The cursor bar: nine yellow pixels on the grid line under a cell, and black again once erased.
#include <gtest/gtest.h>

#include "board/CursorBar.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/PixelChecks.h"

using namespace crossnumber;

namespace {

TEST(CursorBarTest, IsNineYellowPixelsAndErasingItLeavesBlack) {
  EXPECT_EQ(paletteIndex(cursorBarColour), paletteIndex(Color::yellow)) << "the 1995 game's bar is yellow";
  HeadlessPlatform platform;
  Services services(platform);
  EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
  EXPECT_EQ(services.graphics.setViewport(0, 56, 639, 479), Status::ok);
  services.memory.pixels.fill(7);  // a ground the bar's erasure must not keep

  drawCursorBar(services.graphics, 80, 58);  // under the cell at row 7, column 11
  for (int x = 79; x <= 89; ++x) {
    const bool onBar = x >= 80 && x <= 88;
    EXPECT_TRUE(pixelIs(services.memory, x, 114, onBar ? Color::yellow : Color::lightGrey));
  }
  EXPECT_TRUE(pixelIs(services.memory, 80, 113, Color::lightGrey));
  EXPECT_TRUE(pixelIs(services.memory, 80, 115, Color::lightGrey));

  eraseCursorBar(services.graphics, 80, 58);
  for (int x = 80; x <= 88; ++x) EXPECT_TRUE(pixelIs(services.memory, x, 114, Color::black));
}

}  // namespace
