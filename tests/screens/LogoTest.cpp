// The QOVA logo glyphs, each drawn alone on a clean display at every scale its callers use: it stays in
// its cell, fills it edge to edge, paints its strokes and not its counters, covers the plotted entry
// point, and leaves the pen where the next glyph starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "screens/Logo.h"
#include "screens/LogoGlyphs.h"
#include "support/PixelChecks.h"

using namespace crossnumber;

namespace {

constexpr int red = 4;
constexpr int marker = 5;  // the entry point is plotted in a colour no glyph uses

struct Unit {
  int x, h;  // right of and above the cell's lower-left corner
};

struct GlyphCase {
  const char* name;
  int glyph;  // 0 the initial, 1 to 3 the letters
  int scale;
  int background;
  std::vector<Unit> strokes;   // points that must be painted
  std::vector<Unit> counters;  // points that must stay background
};

void PrintTo(const GlyphCase& c, std::ostream* out) { *out << c.name << " at s" << c.scale; }

const std::vector<Unit> qStrokes = {{2, 2}, {2, 12}, {12, 22}, {22, 18}, {22, 2}, {12, 2}, {18, 8}};
const std::vector<Unit> qCounters = {{12, 12}, {6, 6}, {18, 18}, {0, 24}, {17, 1}, {23, 7}};  // counter, notches
const std::vector<Unit> oStrokes = {{4, 2}, {2, 12}, {16, 22}, {30, 12}, {16, 2}, {30, 22}};
const std::vector<Unit> oCounters = {{16, 12}, {8, 6}, {24, 18}, {0, 24}, {32, 0}};
const std::vector<Unit> vStrokes = {{2, 20}, {30, 20}, {16, 2}, {8, 8}, {24, 8}};
const std::vector<Unit> vCounters = {{16, 16}, {16, 22}, {0, 0}, {32, 0}, {4, 4}, {28, 4}};
const std::vector<Unit> aStrokes = {{2, 2}, {30, 2}, {16, 22}, {16, 8}, {4, 10}, {28, 10}};
const std::vector<Unit> aCounters = {{16, 12}, {16, 2}, {0, 24}, {32, 24}, {4, 20}};

class LogoGlyph : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(LogoGlyph, StaysInItsCellAndIsPaintedInside) {
  const GlyphCase& c = GetParam();
  HeadlessPlatform platform;
  Services services(platform);
  GraphicsServices& g = services.graphics;
  EXPECT_EQ(g.setScreenMode(12), Status::ok);
  EXPECT_EQ(g.setViewport(0, 0, 639, 479, c.background), Status::ok);
  const int ex = 100, ey = 300;
  // The callers plot the corner of the initial and of the first letter; the others are reached by the
  // previous glyph's blank moves, and the V has no ink in its corner.
  EXPECT_EQ(g.plotPoint(ex, ey, c.glyph <= 1 ? marker : c.background), Status::ok);
  EXPECT_EQ(g.drawMacro("s" + std::to_string(c.scale)), Status::ok);
  if (c.glyph == 0)
    drawLogoInitial(services);
  else
    EXPECT_EQ(g.drawMacro(logo::letterGlyphs[c.glyph - 1]), Status::ok);

  const int widthUnits = c.glyph == 0 ? 24 : 32;
  const int w = widthUnits * c.scale / 4, h = 24 * c.scale / 4;
  const DisplayMemory& m = services.memory;
  int minX = 640, minY = 480, maxX = -1, maxY = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      int p = m.pixel(x, y);
      bool inCell = x >= ex && x <= ex + w && y >= ey - h && y <= ey;
      if (!inCell) {
        ASSERT_EQ(p, c.background) << "changed outside the cell at " << x << "," << y;
      } else {
        ASSERT_TRUE(p == red || p == c.background) << "colour " << p << " at " << x << "," << y;
      }
      if (p == red)
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  EXPECT_EQ(minX, ex);
  EXPECT_EQ(maxX, ex + w);
  EXPECT_EQ(minY, ey - h);
  EXPECT_EQ(maxY, ey);

  auto at = [&](Unit u) { return m.pixel(ex + u.x * c.scale / 4, ey - u.h * c.scale / 4); };
  for (Unit u : c.strokes) EXPECT_EQ(at(u), red) << "stroke (" << u.x << "," << u.h << ") not painted";
  for (Unit u : c.counters) EXPECT_EQ(at(u), c.background) << "(" << u.x << "," << u.h << ") painted";

  // The step to the next cell is the same at every scale: 30 units after the initial, 35 after a letter.
  int step = (c.glyph == 0 ? 30 : 35) * c.scale / 4;
  if (c.glyph < 3) {
    EXPECT_EQ(g.penPixelX(), ex + step);
    EXPECT_EQ(g.penPixelY(), ey);
  }
}

INSTANTIATE_TEST_SUITE_P(
    TitleAndHeaderScales, LogoGlyph,
    ::testing::Values(GlyphCase{"Q", 0, 20, 0, qStrokes, qCounters}, GlyphCase{"Q", 0, 8, 15, qStrokes, qCounters},
                      GlyphCase{"O", 1, 12, 0, oStrokes, oCounters}, GlyphCase{"O", 1, 6, 15, oStrokes, oCounters},
                      GlyphCase{"V", 2, 12, 0, vStrokes, vCounters}, GlyphCase{"V", 2, 6, 15, vStrokes, vCounters},
                      GlyphCase{"A", 3, 12, 0, aStrokes, aCounters}, GlyphCase{"A", 3, 6, 15, aStrokes, aCounters}));

// The letters as the two callers place them: one call, three cells a fixed step apart.
struct PlacedLetters {
  int x, y, scale, background;
  int firstColumns[3];
  int top;
};

void PrintTo(const PlacedLetters& c, std::ostream* out) { *out << "s" << c.scale << " from " << c.x << "," << c.y; }

class LogoLetters : public ::testing::TestWithParam<PlacedLetters> {};

TEST_P(LogoLetters, ThreeCellsAtTheirColumns) {
  const PlacedLetters& c = GetParam();
  HeadlessPlatform platform;
  Services services(platform);
  GraphicsServices& g = services.graphics;
  EXPECT_EQ(g.setScreenMode(12), Status::ok);
  EXPECT_EQ(g.setViewport(0, 0, 639, 479, c.background), Status::ok);
  EXPECT_EQ(g.plotPoint(c.x, c.y, marker), Status::ok);
  EXPECT_EQ(g.drawMacro("s" + std::to_string(c.scale)), Status::ok);
  drawLogoLetters(services);

  const int w = 32 * c.scale / 4;
  const DisplayMemory& m = services.memory;
  for (int i = 0; i < 3; ++i) {
    int x1 = c.firstColumns[i], x2 = x1 + w;
    int minX = 640, maxX = -1, minY = 480, maxY = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = x1 - 2; x <= x2 + 2; ++x)
        if (m.pixel(x, y) == red)
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    EXPECT_EQ(minX, x1) << "glyph " << i;
    EXPECT_EQ(maxX, x2) << "glyph " << i;
    EXPECT_EQ(minY, c.top) << "glyph " << i;
    EXPECT_EQ(maxY, c.y) << "glyph " << i;
  }
  // The gaps between the cells stay background from top to bottom.
  for (int i = 0; i < 2; ++i)
    for (int x = c.firstColumns[i] + w + 1; x < c.firstColumns[i + 1]; ++x)
      for (int y = c.top; y <= c.y; ++y) ASSERT_TRUE(pixelIs(m, x, y, c.background)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(TitleAndHeader, LogoLetters,
                         ::testing::Values(PlacedLetters{200, 160, 12, 0, {200, 305, 410}, 88},
                                           PlacedLetters{80, 42, 6, 15, {80, 132, 184}, 6}));

TEST(LogoInitial, UprightWhateverAngleWasLeft) {
  auto draw = [](const char* before) {
    HeadlessPlatform platform;
    Services services(platform);
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(services.graphics.plotPoint(70, 208, 15), Status::ok);
    EXPECT_EQ(services.graphics.drawMacro(before), Status::ok);
    drawLogoInitial(services);
    return services.memory.pixels;
  };
  EXPECT_EQ(draw("s20 ta8"), draw("s20"));
}

}  // namespace
