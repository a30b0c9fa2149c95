// Flood fill: the region rule against a plain breadth-first fill, its bounds, and screen-sized regions.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "support/PixelChecks.h"
#include "support/TestSeed.h"

using namespace crossnumber;

namespace {

// The region rule stated directly: every 4-connected non-border pixel inside the rectangle.
void referenceFill(DisplayMemory& memory, int x1, int y1, int x2, int y2, int x, int y, int fill, int border) {
  if (x < x1 || x > x2 || y < y1 || y > y2 || memory.pixel(x, y) == border) return;
  std::vector<bool> seen(DisplayMemory::width * DisplayMemory::height);
  std::deque<std::pair<int, int>> queue{{x, y}};
  seen[y * DisplayMemory::width + x] = true;
  while (!queue.empty()) {
    auto [px, py] = queue.front();
    queue.pop_front();
    memory.pixel(px, py) = static_cast<uint8_t>(fill);
    const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (auto [nx, ny] : next) {
      if (nx < x1 || nx > x2 || ny < y1 || ny > y2) continue;
      if (seen[ny * DisplayMemory::width + nx] || memory.pixel(nx, ny) == border) continue;
      seen[ny * DisplayMemory::width + nx] = true;
      queue.push_back({nx, ny});
    }
  }
}

TEST_F(GraphicsTest, SpanFillPaintsExactlyTheRegionOfAPlainFill) {
  const TestSeed seed;
  std::mt19937 random(seed.value());
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  DisplayMemory expected;
  // More rounds than the filler has generations of marks: a wrap that left old marks would show.
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
    // A small patch of three colours, in turn dense enough to make many separate runs and pockets, and
    // sparse enough for runs longer than the eight pixels a fill's scan takes at once.
    const int borderPercent = round % 2 ? 35 : 4;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        services.memory.pixel(x, y) = static_cast<uint8_t>(uniform(0, 99) < borderPercent ? 4 : uniform(0, 1) * 2);
    int vx1 = uniform(0, 20), vy1 = uniform(0, 20);
    int vx2 = uniform(vx1 + 1, 39), vy2 = uniform(vy1 + 1, 39);
    int x = uniform(vx1 - 2, vx2 + 2), y = uniform(vy1 - 2, vy2 + 2);
    int fill = uniform(0, 4), border = uniform(0, 1) ? 4 : fill;  // fill may equal the border or the ground
    SCOPED_TRACE("viewport " + std::to_string(vx1) + "," + std::to_string(vy1) + "-" + std::to_string(vx2) + "," +
                 std::to_string(vy2) + " at " + std::to_string(x) + "," + std::to_string(y) + " fill " +
                 std::to_string(fill) + " border " + std::to_string(border));
    expected.pixels = services.memory.pixels;
    referenceFill(expected, vx1, vy1, vx2, vy2, x, y, fill, border);
    EXPECT_EQ(graphics.setViewport(vx1, vy1, vx2, vy2), Status::ok);
    ASSERT_EQ(graphics.floodFill(x - vx1, y - vy1, fill, border), Status::ok);
    ASSERT_TRUE(samePicture(services.memory.pixels, expected.pixels)) << "against the plain fill";
    EXPECT_EQ(graphics.drawColor(), fill);
  }
}

TEST_F(GraphicsTest, FillsStartingOnTheBorderOrOutsideTheViewportPaintNothing) {
  EXPECT_EQ(graphics.setViewport(100, 100, 200, 200), Status::ok);
  EXPECT_EQ(graphics.drawLine(10, 10, 30, 30, 4, LineKind::boxOutline), Status::ok);
  const auto before = services.memory.pixels;
  EXPECT_EQ(graphics.floodFill(10, 20, 2, 4), Status::ok);  // on the border
  EXPECT_EQ(graphics.floodFill(-3, 20, 2, 4), Status::ok);  // outside the viewport, though on the display
  EXPECT_TRUE(samePicture(services.memory.pixels, before));
  EXPECT_EQ(graphics.penPixelX(), 97);
  EXPECT_EQ(graphics.penPixelY(), 120);
  EXPECT_EQ(graphics.drawColor(), 2);
}

TEST_F(GraphicsTest, PixelsAlreadyOfTheFillColorDoNotStopTheFill) {
  EXPECT_EQ(graphics.drawLine(0, 0, 20, 20, 4, LineKind::boxOutline), Status::ok);
  EXPECT_EQ(graphics.drawLine(10, 1, 10, 19, 2), Status::ok);  // a wall in the fill colour splits the box
  EXPECT_EQ(graphics.floodFill(5, 5, 2, 4), Status::ok);
  EXPECT_EQ(pixel(15, 15), 2);
  EXPECT_EQ(pixel(25, 25), 0);
}

TEST_F(GraphicsTest, AScreenSizedWindingRegionFillsWithoutExhaustingTheStack) {
  // Walls across every other row with the gap alternating between the ends: one snake-shaped region
  // whose path runs through the whole display.
  for (int y = 1; y < DisplayMemory::height; y += 2) {
    if (y % 4 == 1)
      EXPECT_EQ(graphics.drawLine(0, y, 638, y, 4), Status::ok);
    else
      EXPECT_EQ(graphics.drawLine(1, y, 639, y, 4), Status::ok);
  }
  ASSERT_EQ(graphics.floodFill(0, 0, 2, 4), Status::ok);
  for (int y = 0; y < DisplayMemory::height; ++y)
    for (int x = 0; x < DisplayMemory::width; ++x) ASSERT_NE(pixel(x, y), 0) << x << "," << y;

  EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
  ASSERT_EQ(graphics.floodFill(320, 240, 9, 4), Status::ok);
  EXPECT_EQ(pixelsOf(9).size(), size_t{DisplayMemory::width} * DisplayMemory::height);
}

}  // namespace
