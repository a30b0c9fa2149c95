// The line rule, its independence of end order, rectangles, and arithmetic clipping of long strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "support/TestSeed.h"

using namespace crossnumber;

namespace {

// Draws lines and boxes in mode 12 and compares the set of pixels in the drawn colour with an
// expected set. Short lines have sets worked out by hand, random strokes are compared with
// referenceLine, which steps through the whole stroke, and strokes too long to step through have
// sets that follow from their geometry. Because sets are compared, a missing or extra pixel fails
// but the order of drawing does not matter. Where one test draws several pictures, it selects mode
// 12 again to blank the display first.
struct LineCase {
  int x1, y1, x2, y2;
  PixelSet expected;
};

// Worked out by hand from: start at the smaller x, minor offset floor(j*m/M + 3/4) after j major steps.
const LineCase lineCases[] = {
    {5, 5, 5, 5, {{5, 5}}},
    {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
    {7, 1, 7, 4, {{7, 1}, {7, 2}, {7, 3}, {7, 4}}},
    {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    // The minor step comes early: 1/4 + 3/4 already reaches 1 after the first major step.
    {0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
    {0, 0, 8, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}},
    {0, 0, 1, 4, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
    {0, 4, 4, 3, {{0, 4}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
    {3, 0, 0, 6, {{0, 6}, {1, 5}, {1, 4}, {2, 3}, {2, 2}, {3, 1}, {3, 0}}},
};

TEST_F(GraphicsTest, LinesFollowTheRuleWhicheverEndComesFirst) {
  for (const auto& c : lineCases) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " " + std::to_string(c.x2) + "," +
                   std::to_string(c.y2) + (reversed ? " reversed" : ""));
      EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
      if (reversed)
        EXPECT_EQ(graphics.drawLine(c.x2, c.y2, c.x1, c.y1, 9), Status::ok);
      else
        EXPECT_EQ(graphics.drawLine(c.x1, c.y1, c.x2, c.y2, 9), Status::ok);
      EXPECT_EQ(pixelsOf(9), c.expected);
    }
  }
}

TEST_F(GraphicsTest, DrawLineLeavesThePenAtTheSecondPointAndItsColor) {
  EXPECT_EQ(graphics.setViewport(10, 10, 100, 100), Status::ok);
  EXPECT_EQ(graphics.drawLine(1, 2, 30, 40, 6), Status::ok);
  // Line coordinates are relative to the viewport corner (10,10), so the second point (30,40) is
  // display pixel (40,50).
  EXPECT_EQ(graphics.penPixelX(), 40);
  EXPECT_EQ(graphics.penPixelY(), 50);
  // The pen is held in 1/256 pixel, and a fraction of 128 is the centre of the pixel.
  EXPECT_EQ(graphics.penX256() & 255, 128);
  EXPECT_EQ(graphics.drawColor(), 6);
}

TEST_F(GraphicsTest, RectanglesIncludeBothCorners) {
  // The corners come in reverse order, yet the box is the same 4 by 5 pixels.
  EXPECT_EQ(graphics.drawLine(13, 14, 10, 10, 3, LineKind::boxFill), Status::ok);
  PixelSet box;
  for (int y = 10; y <= 14; ++y)
    for (int x = 10; x <= 13; ++x) box.insert({x, y});
  EXPECT_EQ(pixelsOf(3), box);

  EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
  EXPECT_EQ(graphics.drawLine(10, 10, 13, 14, 3, LineKind::boxOutline), Status::ok);
  PixelSet frame;
  // The outline is the filled box without its inner 2 by 3 pixels: 20 - 6 = 14.
  for (auto p : box)
    if (p.first == 10 || p.first == 13 || p.second == 10 || p.second == 14) frame.insert(p);
  EXPECT_EQ(pixelsOf(3), frame);
}

// The rule applied pixel by pixel with no clipping, kept to the viewport afterwards.
PixelSet referenceLine(long x1, long y1, long x2, long y2, int vx1, int vy1, int vx2, int vy2) {
  // Sorting by x makes the result independent of end order. Equal x needs no swap, as the minor
  // offset is then 0 throughout.
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  long dx = x2 - x1, dy = std::labs(y2 - y1), sy = y2 < y1 ? -1 : 1;
  long major = std::max(dx, dy), minor = std::min(dx, dy);
  PixelSet out;
  for (long j = 0; j <= major; ++j) {
    // The rule over the common denominator 4 * major, so no fraction is lost; nothing is negative,
    // so the division rounds down. For (0,0) to (4,1), j = 1 gives (4 + 12) / 16 = 1, while j = 0
    // gives 12 / 16 = 0. A single point has major 0 and must not divide.
    long k = major == 0 ? 0 : (4 * j * minor + 3 * major) / (4 * major);
    long x = dx >= dy ? x1 + j : x1 + k;
    long y = dx >= dy ? y1 + sy * k : y1 + sy * j;
    if (x >= vx1 && x <= vx2 && y >= vy1 && y <= vy2) out.insert({int(x), int(y)});
  }
  return out;
}

TEST_F(GraphicsTest, ClippedStrokesMatchTheUnclippedRuleInsideTheViewport) {
  const TestSeed seed;
  std::mt19937 random(seed.value());
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 1500; ++round) {
    // Mostly short strokes across small viewports, where edges meet minor steps exactly; some long ones.
    bool small = round % 4 != 0;
    int vx1 = uniform(0, 600), vy1 = uniform(0, 440);
    // At least one more than the first corner, because setViewport refuses a viewport with no
    // width or height.
    int vx2 = uniform(vx1 + 1, small ? vx1 + 12 : 639), vy2 = uniform(vy1 + 1, small ? vy1 + 12 : 479);
    // The reference walks every step, so the reach bounds its cost and keeps 4 * j * minor at or
    // below 4 * 6000 * 6000, which fits in 32 bits.
    int reach = small ? 20 : 3000;
    int cx = small ? (vx1 + vx2) / 2 : 0, cy = small ? (vy1 + vy2) / 2 : 0;
    int x1 = cx + uniform(-reach, reach), y1 = cy + uniform(-reach, reach);
    int x2 = cx + uniform(-reach, reach), y2 = cy + uniform(-reach, reach);
    SCOPED_TRACE("viewport " + std::to_string(vx1) + "," + std::to_string(vy1) + "-" + std::to_string(vx2) + "," +
                 std::to_string(vy2) + " line " + std::to_string(x1) + "," + std::to_string(y1) + " " +
                 std::to_string(x2) + "," + std::to_string(y2));
    EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(graphics.setViewport(vx1, vy1, vx2, vy2), Status::ok);
    // drawLine takes coordinates relative to the viewport, the reference takes display pixels.
    EXPECT_EQ(graphics.drawLine(x1 - vx1, y1 - vy1, x2 - vx1, y2 - vy1, 5), Status::ok);
    ASSERT_EQ(pixelsOf(5), referenceLine(x1, y1, x2, y2, vx1, vy1, vx2, vy2));
  }
}

// The text cells under the rectangle that spans `pixels`, as "row,column" (1-based); none for no pixels.
std::set<std::string> cellsSpanning(const PixelSet& pixels) {
  std::set<std::string> cells;
  if (pixels.empty()) return cells;
  int left = DisplayMemory::width, top = DisplayMemory::height, right = -1, bottom = -1;
  for (auto [x, y] : pixels) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  for (int row = top / TextLayer::cellHeight; row <= bottom / TextLayer::cellHeight; ++row)
    for (int column = left / TextLayer::cellWidth; column <= right / TextLayer::cellWidth; ++column)
      cells.insert(std::to_string(row + 1) + "," + std::to_string(column + 1));
  return cells;
}

std::set<std::string> cellsDrawnOver(const TextLayer& layer) {
  std::set<std::string> cells;
  for (int row = 1; row <= TextLayer::rows; ++row)
    for (int column = 1; column <= TextLayer::columns; ++column)
      if (layer.drawnOver(row, column)) cells.insert(std::to_string(row) + "," + std::to_string(column));
  return cells;
}

// A stroke or box marks, in the text layer, the cells under the rectangle spanning the pixels it drew:
// not one cell more, whatever part of it the viewport cut off. Viewport edges on cell boundaries are where
// a mark that reaches one pixel past the clip shows.
TEST_F(GraphicsTest, StrokesAndBoxesMarkTheCellsUnderWhatTheyDrew) {
  const TestSeed seed;
  std::mt19937 random(seed.value());
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const std::pair<LineKind, const char*> kinds[] = {
      {LineKind::line, "line"}, {LineKind::boxFill, "filled box"}, {LineKind::boxOutline, "box outline"}};
  for (int round = 0; round < 1500; ++round) {
    const bool onCells = round % 2 == 0;
    int vx1 = uniform(1, 600), vy1 = uniform(1, 440);
    int vx2 = uniform(vx1 + 1, std::min(vx1 + 60, 638)), vy2 = uniform(vy1 + 1, std::min(vy1 + 60, 478));
    if (onCells) {
      vx1 = vx1 / TextLayer::cellWidth * TextLayer::cellWidth;
      vy1 = vy1 / TextLayer::cellHeight * TextLayer::cellHeight;
      vx2 = vx2 / TextLayer::cellWidth * TextLayer::cellWidth + TextLayer::cellWidth - 1;
      vy2 = vy2 / TextLayer::cellHeight * TextLayer::cellHeight + TextLayer::cellHeight - 1;
    }
    const int reach = 90, cx = (vx1 + vx2) / 2, cy = (vy1 + vy2) / 2;
    const int x1 = cx + uniform(-reach, reach), y1 = cy + uniform(-reach, reach);
    const int x2 = cx + uniform(-reach, reach), y2 = cy + uniform(-reach, reach);
    const auto [kind, kindName] = kinds[round % 3];
    SCOPED_TRACE("viewport " + std::to_string(vx1) + "," + std::to_string(vy1) + "-" + std::to_string(vx2) + "," +
                 std::to_string(vy2) + " " + kindName + " from " + std::to_string(x1) + "," + std::to_string(y1) +
                 " to " + std::to_string(x2) + "," + std::to_string(y2));
    EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(graphics.setViewport(vx1, vy1, vx2, vy2), Status::ok);
    EXPECT_EQ(graphics.drawLine(x1 - vx1, y1 - vy1, x2 - vx1, y2 - vy1, 5, kind), Status::ok);
    PixelSet drawn;  // inside the viewport, where the clipping tests keep every pixel
    for (int y = vy1; y <= vy2; ++y)
      for (int x = vx1; x <= vx2; ++x)
        if (pixel(x, y) == 5) drawn.insert({x, y});
    if (kind == LineKind::boxOutline) {
      // Four edges, each marking its own cells: every marked cell holds a drawn pixel.
      std::set<std::string> holding;
      for (auto pixel : drawn) holding.merge(cellsSpanning({pixel}));
      ASSERT_EQ(cellsDrawnOver(services.memory.printedText), holding);
    } else {
      ASSERT_EQ(cellsDrawnOver(services.memory.printedText), cellsSpanning(drawn));
    }
  }
}

TEST_F(GraphicsTest, StrokesABillionPixelsLongAreClippedExactly) {
  EXPECT_EQ(graphics.setViewport(100, 100, 299, 199), Status::ok);
  EXPECT_EQ(graphics.drawLine(-1e9f, 50, 1e9f, 50, 4), Status::ok);
  EXPECT_EQ(graphics.drawLine(-1e9f, -1e9f, 1e9f, 1e9f, 6), Status::ok);  // the diagonal x = y
  EXPECT_TRUE(blankOutside(100, 100, 299, 199));
  PixelSet row, diagonal;
  for (int x = 100; x <= 299; ++x) row.insert({x, 150});
  // The viewport is 200 wide but only 100 high, so the diagonal leaves it at the bottom after 100
  // pixels.
  for (int d = 0; d <= 99; ++d) diagonal.insert({100 + d, 100 + d});
  PixelSet drawn = pixelsOf(4);
  EXPECT_EQ(drawn.size(), row.size() - 1);  // the diagonal crosses the row once, and is drawn later
  for (auto p : drawn) EXPECT_TRUE(row.count(p));
  EXPECT_EQ(pixelsOf(6), diagonal);

  // The largest reals are held far outside the display; the stroke still keeps its direction.
  EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
  EXPECT_EQ(graphics.setViewport(100, 100, 299, 199), Status::ok);
  // Relative to the viewport corner the stroke runs along x = -y. Its only point with neither
  // coordinate negative is (0,0), display pixel (100,100).
  EXPECT_EQ(graphics.drawLine(3e38f, -3e38f, -3e38f, 3e38f, 7), Status::ok);
  EXPECT_EQ(pixelsOf(7), PixelSet({{100, 100}}));
}

}  // namespace
