// The puzzle screen's header band, black rule, grey backdrop and banner at absolute pixels, and the
// drawing state the header leaves for the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/PuzzleHeader.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

struct Box {
  int x1, y1, x2, y2;  // inclusive
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

const Box logoInitialBox{20, 5, 68, 53};
const Box logoLettersBox{80, 6, 232, 42};
const Box logoBar{80, 44, 232, 54};
const Box captionBox{288, 16, 615, 47};
const Box bannerBox{14, 91, 28, 266};

// The screen as the header finds it: the title gone, the display cleared, the policy installed.
class PuzzleHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(services.graphics.resetViewport(), Status::ok);
    EXPECT_EQ(services.graphics.clearScreen(), Status::ok);
    services.failures.install();
  }
  const DisplayMemory& memory() const { return services.memory; }

  // The rows of display x range [x1,x2] that hold at least one pixel of `colour`.
  bool rowHas(int y, int x1, int x2, int colour) const {
    for (int x = x1; x <= x2; ++x)
      if (memory().pixel(x, y) == colour) return true;
    return false;
  }

  HeadlessPlatform platform;
  Services services{platform};
};

TEST_F(PuzzleHeaderTest, BandIsWhiteAroundTheLogoAndCaptionWithTheBlueBarEndingOnRow54) {
  drawPuzzleHeader(services);
  for (int y = 0; y <= 55; ++y)
    for (int x = 0; x < 640; ++x) {
      if (logoInitialBox.contains(x, y) || logoLettersBox.contains(x, y) || logoBar.contains(x, y) ||
          captionBox.contains(x, y))
        continue;
      ASSERT_TRUE(pixelIs(memory(), x, y, 15)) << x << "," << y;
    }
  for (int y = logoBar.y1; y <= logoBar.y2; ++y)
    for (int x = logoBar.x1; x <= logoBar.x2; ++x) ASSERT_TRUE(pixelIs(memory(), x, y, 1)) << x << "," << y;
  // Row 55, under the bar and the initial, is the band's last white row.
  for (int x = 0; x < 640; ++x) ASSERT_TRUE(pixelIs(memory(), x, 55, 15)) << x;
}

TEST_F(PuzzleHeaderTest, CaptionBoxShowsTwoGreenLinesOnBlackCells) {
  drawPuzzleHeader(services);
  EXPECT_EQ(firstCellNotShowing(memory(), 2, 37, "    The  KELVANTRO Crossnumber Puzzle    ", 2), 0);
  EXPECT_EQ(firstCellNotShowing(memory(), 3, 37, "       PUZZLE #5      May 15, 1995       ", 2), 0);
  // The box is exactly 41 columns wide: its neighbours are band.
  for (int y = 16; y < 48; ++y) {
    EXPECT_TRUE(pixelIs(memory(), 287, y, 15)) << y;
    EXPECT_TRUE(pixelIs(memory(), 616, y, 15)) << y;
  }
}

TEST_F(PuzzleHeaderTest, BlackRuleThenGreyBackdropWithOnlyTheBannerOnIt) {
  drawPuzzleHeader(services);
  for (int y = 56; y <= 58; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_TRUE(pixelIs(memory(), x, y, 0)) << x << "," << y;
  for (int y = 59; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      int colour = memory().pixel(x, y);
      if (bannerBox.contains(x, y)) {
        ASSERT_TRUE(colour == 7 || colour == 4) << x << "," << y << " is " << colour;
      } else {
        ASSERT_EQ(colour, 7) << x << "," << y;
      }
    }
}

TEST_F(PuzzleHeaderTest, BannerRunsUpFromRow266AtOnePixelPerUnit) {
  drawPuzzleHeader(services);
  // The red pixels of the backdrop span exactly the banner's box: a wrong start, a left-over scale or a
  // missing turn would move or stretch them. (The band above holds the red logo.)
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  for (int y = 59; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (memory().pixel(x, y) == 4) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  EXPECT_EQ(minX, bannerBox.x1);
  EXPECT_EQ(maxX, bannerBox.x2);
  EXPECT_EQ(minY, bannerBox.y1);
  EXPECT_EQ(maxY, bannerBox.y2);

  // Along the baseline: sign at rows 248-266, name from row 243 up, the year in rows 91-117, each with
  // clear rows between. The name and the year stand in x 20-28; only the sign reaches out to x 14.
  struct Rows {
    int from, to;
    bool red;
  };
  const Rows layout[] = {
      {248, 266, true}, {244, 247, false}, {243, 243, true}, {126, 242, true},
      {125, 125, true}, {118, 124, false}, {91, 117, true},
  };
  for (const Rows& rows : layout) {
    bool any = false;
    for (int y = rows.from; y <= rows.to; ++y) any = any || rowHas(y, 14, 28, 4);
    EXPECT_EQ(any, rows.red) << "rows " << rows.from << "-" << rows.to;
  }
  EXPECT_TRUE(rowHas(243, 20, 28, 4)) << "the name's first stroke";
  EXPECT_TRUE(rowHas(125, 20, 28, 4)) << "the name's last stroke, 8 rows before the year";
  EXPECT_TRUE(rowHas(117, 20, 28, 4)) << "the year's first digit";
  EXPECT_TRUE(rowHas(91, 20, 28, 4)) << "the year's last digit";
  for (int y = 91; y < 248; ++y) EXPECT_FALSE(rowHas(y, 14, 19, 4)) << "name and year are 8 high, row " << y;
}

TEST_F(PuzzleHeaderTest, LeavesTheBackdropViewportWithoutWorldWindowScaleOrAngle) {
  drawPuzzleHeader(services);
  const GraphicsServices& graphics = services.graphics;
  EXPECT_TRUE(graphics.viewport().active);
  EXPECT_EQ(graphics.viewport().x1, 0);
  EXPECT_EQ(graphics.viewport().y1, 59);
  EXPECT_EQ(graphics.viewport().x2, 639);
  EXPECT_EQ(graphics.viewport().y2, 479);
  EXPECT_FALSE(graphics.worldWindow().on);
  EXPECT_EQ(graphics.foregroundColor(), 0);
  EXPECT_EQ(graphics.macroScale(), 0);
  EXPECT_EQ(graphics.macroAngle(), 0);
}

// The header's points are world units squeezed into the band's and the backdrop's heights.
TEST_F(PuzzleHeaderTest, WorldUnitsLandOnTheRowsTheHeaderNeeds) {
  struct Case {
    int viewportTop, viewportBottom;
    float worldX, worldY;
    int pixelX, pixelY;
  };
  const Case cases[] = {
      {0, 55, 20, 460, 20, 53},   {0, 55, 80, 370, 80, 42},    {0, 55, 80, 380, 80, 44},
      {0, 55, 232, 472, 232, 54}, {59, 479, 28, 236, 28, 266},
  };
  GraphicsServices& graphics = services.graphics;
  for (const Case& c : cases) {
    EXPECT_EQ(graphics.setViewport(0, c.viewportTop, 639, c.viewportBottom), Status::ok);
    EXPECT_EQ(graphics.setWorldWindow(0, 0, 639, 479), Status::ok);
    EXPECT_EQ(graphics.plotPoint(c.worldX, c.worldY), Status::ok);
    EXPECT_EQ(graphics.penPixelX(), c.pixelX) << c.worldX << "," << c.worldY;
    EXPECT_EQ(graphics.penPixelY(), c.pixelY) << c.worldX << "," << c.worldY;
    EXPECT_EQ(graphics.resetWorldWindow(), Status::ok);
  }
}

}  // namespace
