// The title screen on the headless display: frames and band, logo boxes, captions, flag, leaf, tile,
// the state it leaves, and the prompt loop's passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "screens/Publisher.h"
#include "screens/TitleScreen.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

// Both corners are inclusive, so a box spans x2 - x1 + 1 columns and y2 - y1 + 1 rows, and
// contains() accepts pixels on its edges.
struct Box {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool operator==(const Box&) const = default;
};

// Lets gtest print a box as its two corners when a comparison of boxes fails.
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// The smallest box around the pixels of `colour` inside `area`; x1 > x2 when there are none.
Box boundsOf(const DisplayMemory& memory, int colour, const Box& area) {
  // Starts inside out, one pixel beyond each opposite side, so that the first match sets all four
  // sides. For the area (70,88)-(190,208) that is (191,209)-(69,87), which no real box can equal
  // if nothing is found.
  Box found{area.x2 + 1, area.y2 + 1, area.x1 - 1, area.y1 - 1};
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x)
      if (memory.pixel(x, y) == colour) {
        found.x1 = std::min(found.x1, x), found.y1 = std::min(found.y1, y);
        found.x2 = std::max(found.x2, x), found.y2 = std::max(found.y2, y);
      }
  // The scan never leaves `area`, so a result equal to `area` proves that the colour touches all
  // four sides, but says nothing about pixels beyond it.
  return found;
}

// Counts the matching pixels with the area's edges included; each comparison adds 0 or 1.
int countOf(const DisplayMemory& memory, int colour, const Box& area) {
  int n = 0;
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x) n += memory.pixel(x, y) == colour;
  return n;
}

// Each test gets a fresh platform with the title screen drawn once on it, so no test sees pixels
// or state left by another.
class TitleScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    drawTitleScreen(services);
  }
  const DisplayMemory& memory() const { return services.memory; }

  // Must stay declared before `services`, which is constructed from it.
  HeadlessPlatform platform;
  Services services{platform};
};

struct PixelFact {
  int x, y, colour;
  const char* what;
};

TEST_F(TitleScreen, FrameCornersBandAndFixedPixels) {
  // The cut corners are diagonals. The outer one at the top left runs from (8,0) to (0,8), where x
  // + y = 8: (2,2) lies outside it and (5,5) in the band. The inner one runs from (16,12) to
  // (12,16), where x + y = 28: (13,13) is still band, (14,14) is on the line and (15,15) is
  // inside.
  const PixelFact facts[] = {
      {0, 0, 0, "outer frame's cut corner stays black"},
      {639, 0, 0, "top right cut"},
      {0, 463, 0, "bottom left cut"},
      {639, 463, 0, "bottom right cut"},
      {8, 0, 15, "outer corner"},
      {631, 0, 15, "outer corner"},
      {639, 8, 15, "outer corner"},
      {639, 455, 15, "outer corner"},
      {631, 463, 15, "outer corner"},
      {8, 463, 15, "outer corner"},
      {0, 455, 15, "outer corner"},
      {0, 8, 15, "outer corner"},
      {16, 12, 15, "inner corner"},
      {624, 12, 15, "inner corner"},
      {628, 16, 15, "inner corner"},
      {628, 447, 15, "inner corner"},
      {624, 451, 15, "inner corner"},
      {16, 451, 15, "inner corner"},
      {12, 447, 15, "inner corner"},
      {12, 16, 15, "inner corner"},
      {2, 2, 0, "outside the outer cut corner"},
      {14, 14, 15, "inner frame's cut corner"},
      {15, 15, 0, "inside the inner cut corner"},
      {20, 4, 1, "band fill start"},
      {6, 240, 1, "band at the left"},
      {634, 240, 1, "band at the right"},
      {320, 457, 1, "band at the bottom"},
      {5, 5, 1, "band inside the outer cut corner"},
      {13, 13, 1, "band reaches into the inner cut corner"},
      {200, 164, 15, "title box corner"},
      {506, 164, 15, "title box corner"},
      {200, 208, 15, "title box corner"},
      {506, 208, 15, "title box corner"},
      {214, 306, 15, "flag field"},
      {443, 446, 15, "flag field"},
      {300, 305, 4, "flag outline along the field's top"},
      {300, 447, 4, "flag outline along the field's bottom"},
      {330, 430, 4, "leaf stem"},
      {230, 320, 15, "flag field outside the leaf"},
      {430, 430, 15, "flag field outside the leaf"},
  };
  for (const PixelFact& f : facts)
    EXPECT_TRUE(pixelIs(memory(), f.x, f.y, f.colour)) << f.what << " at (" << f.x << "," << f.y << ")";
}

TEST_F(TitleScreen, BlueOnlyBetweenTheFrames) {
  // Inside the inner frame: two rectangles that together leave out its cut corners.
  EXPECT_EQ(countOf(memory(), 1, {17, 13, 623, 450}), 0) << "blue inside the inner frame";
  // Adds the side strips, x 13 to 16 and 624 to 627, which the first rectangle leaves out. Its
  // rows start at 17 and end at 446, clear of the diagonals.
  EXPECT_EQ(countOf(memory(), 1, {13, 17, 627, 446}), 0) << "blue inside the inner frame";
  // Rows 464 to 479 are text row 30, where the prompt is printed later.
  EXPECT_EQ(countOf(memory(), 1, {0, 464, 639, 479}), 0) << "blue below the frame";
  // Every pixel between the frames' straight sides is blue.
  for (int x = 9; x <= 630; ++x)
    for (int y = 1; y <= 11; ++y) ASSERT_TRUE(pixelIs(memory(), x, y, 1)) << x << "," << y;
  // These rows avoid the cut corners of both frames. The band is 11 pixels wide on the left,
  // between x 0 and 12, but 10 on the right, between 628 and 639. ASSERT stops at the first wrong
  // pixel instead of reporting thousands.
  for (int y = 17; y <= 446; ++y) {
    for (int x = 1; x <= 11; ++x) ASSERT_TRUE(pixelIs(memory(), x, y, 1)) << x << "," << y;
    for (int x = 629; x <= 638; ++x) ASSERT_TRUE(pixelIs(memory(), x, y, 1)) << x << "," << y;
  }
  // Below the frame the display stays black until the prompt.
  EXPECT_EQ(countOf(memory(), 0, {0, 464, 639, 479}), 640 * 16);
}

TEST_F(TitleScreen, LogoGlyphsFillTheirBoxesAndNothingElseIsRed) {
  // Ends at y 300, above the flag, whose red starts at y 305 and would otherwise count as stray
  // logo ink.
  const Box logoArea{30, 40, 622, 300};
  const Box glyphs[] = {{70, 88, 190, 208}, {200, 88, 296, 160}, {305, 88, 401, 160}, {410, 88, 506, 160}};
  for (const Box& g : glyphs) {
    EXPECT_EQ(boundsOf(memory(), 4, g), g);
    // Reaching all four sides would also be true of a bare outline, so a third of the box must be
    // red. The first glyph needs more than 120 * 120 / 3 = 4800 pixels, while an outline of its
    // box has 480.
    EXPECT_GT(countOf(memory(), 4, g), (g.x2 - g.x1) * (g.y2 - g.y1) / 3) << "glyph " << g << " not painted";
  }
  int outside = 0;
  for (int y = logoArea.y1; y <= logoArea.y2; ++y)
    for (int x = logoArea.x1; x <= logoArea.x2; ++x) {
      bool inGlyph = false;
      for (const Box& g : glyphs) inGlyph = inGlyph || g.contains(x, y);
      // Counts a red pixel only when none of the four boxes contains it; this covers what boundsOf
      // cannot see.
      outside += !inGlyph && memory().pixel(x, y) == 4;
    }
  EXPECT_EQ(outside, 0);
}

TEST_F(TitleScreen, TitleBoxOutline) {
  for (int x = 200; x <= 506; ++x) {
    ASSERT_TRUE(pixelIs(memory(), x, 164, 15)) << x;
    ASSERT_TRUE(pixelIs(memory(), x, 208, 15)) << x;
  }
  for (int y = 164; y <= 208; ++y) {
    ASSERT_TRUE(pixelIs(memory(), 200, y, 15)) << y;
    ASSERT_TRUE(pixelIs(memory(), 506, y, 15)) << y;
  }
  // An outline, not a filled box: the space between the glyphs and the title lines stays black.
  EXPECT_TRUE(pixelIs(memory(), 203, 170, 0));
  EXPECT_TRUE(pixelIs(memory(), 500, 200, 0));
}

TEST_F(TitleScreen, CaptionsAtTheirRowsAndColumns) {
  struct Caption {
    int row, column;
    std::string text;
  };
  // The date's five leading blanks are part of its caption: 17 characters from column 60 end in
  // column 76. Blanks are compared too, so their cells must be entirely black.
  const Caption captions[] = {
      {3, 5, "PUZZLE #5"},
      {3, 60, "     May 15, 1995"},
      {12, 35, "KELVANTRO Crossnumber"},
      {13, 29, std::string(publisher::copyrightLine)},
      {15, 37, "This Is Freeware"},
      {16, 29, "Make As Many Copies As You Wish"},
      {18, 17, "(Reproduction In A Newspaper Or Magazine Is Prohibited)"},
  };
  // The helper returns the column of the first wrong cell, or 0 when the whole caption matches, so
  // a failure shows where the text breaks.
  for (const Caption& c : captions) EXPECT_EQ(firstCellNotShowing(memory(), c.row, c.column, c.text, 15), 0) << c.text;
  // The cells around a caption are not touched: the blank before "PUZZLE" is the cleared viewport.
  EXPECT_TRUE(cellShows(memory(), 3, 4, ' ', 15));
}

TEST_F(TitleScreen, FlagBarsAreRedAroundTheTile) {
  // The tile is one row taller than the bars at both ends, 304 to 448 against 305 to 447, and its
  // pixels are skipped because it is drawn over the left bar.
  const Box tile{40, 304, 165, 448};
  const Box bars[] = {{16, 305, 213, 447}, {444, 305, 624, 447}};
  for (const Box& bar : bars)
    for (int y = bar.y1; y <= bar.y2; ++y)
      for (int x = bar.x1; x <= bar.x2; ++x)
        if (!tile.contains(x, y)) {
          ASSERT_TRUE(pixelIs(memory(), x, y, 4)) << x << "," << y;
        }
  // The white middle spans x 214 to 443 and nothing red lies outside the leaf there but the outline.
  EXPECT_TRUE(pixelIs(memory(), 214, 376, 15));
  EXPECT_TRUE(pixelIs(memory(), 443, 376, 15));
  // The search leaves out rows 305 and 447, which hold the red outline. What remains is the leaf,
  // whose extremes match its outermost points: x 266 and 391, y 313 and 439.
  EXPECT_EQ(boundsOf(memory(), 4, {214, 306, 443, 446}), (Box{266, 313, 391, 439}));
}

TEST_F(TitleScreen, LeafPointsLandOnTheirPixelsAndTheFillStaysInside) {
  struct Pixel {
    int x, y;
  };
  // The corner points of the leaf's outline, listed in order around it from the top tip; the two
  // at y 439 are the foot of the stem.
  const Pixel points[] = {{331, 313}, {338, 341}, {361, 325}, {346, 366}, {366, 346}, {361, 362}, {391, 350},
                          {376, 374}, {391, 374}, {361, 394}, {376, 406}, {332, 398}, {332, 439}, {327, 439},
                          {327, 398}, {286, 406}, {301, 398}, {266, 374}, {281, 374}, {266, 350}, {296, 362},
                          {291, 346}, {316, 366}, {301, 325}, {324, 341}};
  for (const Pixel& p : points) EXPECT_TRUE(pixelIs(memory(), p.x, p.y, 4)) << p.x << "," << p.y;
  // The stem spans 327 to 332 and is filled.
  for (int x = 327; x <= 332; ++x) EXPECT_TRUE(pixelIs(memory(), x, 420, 4)) << x;
  // The pixels directly beside the stem must be white, which pins its width to exactly six.
  EXPECT_TRUE(pixelIs(memory(), 326, 420, 15));
  EXPECT_TRUE(pixelIs(memory(), 333, 420, 15));
  // Filled in the middle; white in the notches between the points.
  EXPECT_TRUE(pixelIs(memory(), 331, 386, 4));
  EXPECT_TRUE(pixelIs(memory(), 331, 360, 4));
  EXPECT_TRUE(pixelIs(memory(), 350, 330, 15));
  EXPECT_TRUE(pixelIs(memory(), 380, 390, 15));
}

TEST_F(TitleScreen, TileCoversItsBoxOnly) {
  // The tile's colours on the left of the field: white frames, green, red monogram outline, yellow.
  const Box left{16, 296, 213, 450};  // above the inner frame's bottom side
  const Box tile{40, 304, 165, 448};
  // Equal counts over the display and over the tile mean that neither colour occurs elsewhere. Two
  // zero counts would also be equal, so the minimum counts at the end of the test are needed as
  // well.
  for (int colour : {2, 14}) EXPECT_EQ(countOf(memory(), colour, {0, 0, 639, 479}), countOf(memory(), colour, tile));
  // The same inside-out start as in boundsOf, but this box grows around pixels that differ from
  // the background rather than around one colour.
  Box notRed{left.x2 + 1, left.y2 + 1, left.x1 - 1, left.y1 - 1};
  for (int y = left.y1; y <= left.y2; ++y)
    for (int x = left.x1; x <= left.x2; ++x) {
      // The expected background changes by row: red where the bar runs, black above and below it.
      // The tile's rows 304 and 448 therefore stand out against black, the rest against red.
      bool background = (y >= 305 && y <= 447) ? memory().pixel(x, y) == 4 : memory().pixel(x, y) == 0;
      if (!background) {
        notRed.x1 = std::min(notRed.x1, x), notRed.y1 = std::min(notRed.y1, y);
        notRed.x2 = std::max(notRed.x2, x), notRed.y2 = std::max(notRed.y2, y);
      }
    }
  // Red pixels within the tile are taken for background, which does no harm as long as other
  // colours reach all four of its sides.
  EXPECT_EQ(notRed, tile);
  EXPECT_GT(countOf(memory(), 2, tile), 3000) << "the tile's green";
  EXPECT_GT(countOf(memory(), 14, tile), 100) << "the lettering";
}

TEST_F(TitleScreen, LeavesWholeDisplayNoWorldWindowScale4Angle8) {
  // Viewport, world window, macro settings and colour outlast the drawing, so whatever is drawn
  // next starts from these values.
  const GraphicsServices& g = services.graphics;
  EXPECT_EQ(g.viewport().x1, 0);
  EXPECT_EQ(g.viewport().y1, 0);
  EXPECT_EQ(g.viewport().x2, 639);
  EXPECT_EQ(g.viewport().y2, 479);
  EXPECT_FALSE(g.worldWindow().on);
  EXPECT_EQ(g.macroScale(), 4);
  EXPECT_EQ(g.macroAngle(), 8);
  EXPECT_EQ(g.foregroundColor(), 15);
  EXPECT_TRUE(platform.waits.empty()) << "drawing waits for nothing";
  EXPECT_EQ(platform.polls, 0) << "drawing reads no key";
}

// The prompt loop, driven by scripted keys.
struct PromptCase {
  // In these scripts `~` is a poll that finds no key, and a name in braces is a single key.
  const char* script;
  int passes;
  const char* leftForLater;  // the key the next poll gets
};

class PromptLoop : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptLoop, OnePassPerPollUntilAKeyAndTheKeyIsDropped) {
  HeadlessPlatform platform(GetParam().script);
  // The test polls once more after the loop has ended. With this off, a used-up script answers
  // that poll with an empty key.
  platform.quitWhenScriptEnds = false;
  Services services(platform);
  EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
  blinkPromptUntilKey(services);

  std::vector<long> expected;
  // Each pass waits twice, 1600 and then 6000, and the pass that receives the key still completes
  // both. The script "~x" therefore expects 1600, 6000, 1600, 6000.
  for (int i = 0; i < GetParam().passes; ++i) expected.insert(expected.end(), {1600, 6000});
  EXPECT_EQ(platform.waits, expected);
  // Compared before the test makes its own poll below.
  EXPECT_EQ(platform.polls, GetParam().passes);
  EXPECT_EQ(services.text.pollKey(), GetParam().leftForLater) << "the ending key is taken, and only it";

  // Ends hidden: black on black, and the cursor stays on row 30.
  EXPECT_EQ(services.graphics.foregroundColor(), 0);
  // With colour 0 expected, this requires all pixels of the 16 cells to be black.
  EXPECT_EQ(firstCellNotShowing(services.memory, 30, 50, "Press Any Key...", 0), 0);
  EXPECT_EQ(services.text.cursorRow(), 30);
  // The prompt's 16 characters fill columns 50 to 65, so the cursor rests just after them.
  EXPECT_EQ(services.text.cursorColumn(), 66);
}

// "~~~ " takes three empty polls and then the space, hence four passes; "qr" ends on the first key
// and must leave "r" unread.
INSTANTIATE_TEST_SUITE_P(Keys, PromptLoop,
                         ::testing::Values(PromptCase{"x", 1, ""}, PromptCase{"{left}", 1, ""}, PromptCase{"~x", 2, ""},
                                           PromptCase{"~~~ ", 4, ""}, PromptCase{"qr", 1, "r"}));

TEST(PromptLoopShown, YellowWhileTheFirstWaitRuns) {
  HeadlessPlatform platform("~|shown|x");
  Services services(platform);
  EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
  // Stays false if the marker is never reached, so a callback that does not run fails the test
  // too.
  bool shown = false;
  // The display has to be examined from inside the loop, because the prompt is black again once it
  // returns. The callback must be set before the loop starts.
  platform.onMarker = [&](const std::string&, const DisplayMemory& memory) {
    shown = firstCellNotShowing(memory, 30, 50, "Press Any Key...", 14) == 0;
  };
  blinkPromptUntilKey(services);
  EXPECT_TRUE(shown);
}

}  // namespace
