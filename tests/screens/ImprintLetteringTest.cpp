// The imprint tile's monogram and lettering, drawn alone: upright, where every box is exact, and turned
// 8 degrees as on the tile, where a fill could escape through a gap of a turned outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/ImprintLettering.h"

using namespace crossnumber;

namespace {

constexpr int green = 2, red = 4, white = 15, yellow = 14;

struct Bounds {
  int x1 = 640, y1 = 480, x2 = -1, y2 = -1;
  void add(int x, int y) { x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y); }
};

// A display filled with `background`, the pen at `corner`.
struct Canvas {
  explicit Canvas(int background, int cornerX, int cornerY) : background(background) {
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(services.graphics.setViewport(0, 0, 639, 479, background), Status::ok);
    EXPECT_EQ(services.graphics.plotPoint(cornerX, cornerY, background), Status::ok);
  }
  int pixel(int x, int y) const { return services.memory.pixel(x, y); }

  int background;
  HeadlessPlatform platform;
  Services services{platform};
};

// Tile units: 2 pixels each, from the tile's top-left corner, y downward.
constexpr int cornerX = 200, cornerY = 100;

TEST(Monogram, UprightStaysInItsBoxPaintsBothLettersAndEndsAtTheTileCorner) {
  Canvas c(green, cornerX, cornerY);
  EXPECT_EQ(c.services.graphics.drawMacro("s8 bd9br14"), Status::ok);
  EXPECT_EQ(c.services.graphics.drawMacro(imprint::monogram()), Status::ok);

  Bounds drawn;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      int p = c.pixel(x, y);
      if (p != green) {
        ASSERT_TRUE(p == red || p == white) << p << " at " << x << "," << y;
        drawn.add(x, y);
      }
    }
  // The box (14,9)-(38,49): both letters are the full 24 units wide; the W ends at 47.
  EXPECT_EQ(drawn.x1, cornerX + 28);
  EXPECT_EQ(drawn.x2, cornerX + 76);
  EXPECT_EQ(drawn.y1, cornerY + 18);
  EXPECT_LE(drawn.y2, cornerY + 98);

  struct Probe {
    int u, v, colour;
    const char* what;
  };
  const Probe probes[] = {
      {16, 17, white, "D stem"},   {25, 11, white, "D top bar"}, {36, 18, white, "D bow"},
      {25, 24, white, "D foot"},   {26, 17, green, "D counter"}, {38, 9, green, "D cut corner"},
      {16, 35, white, "W arm"},    {36, 35, white, "W arm"},     {26, 36, white, "W middle stem"},
      {21, 45, white, "W foot"},   {31, 45, white, "W foot"},    {21, 32, green, "W counter"},
      {26, 46, green, "W crotch"}, {15, 47, green, "W cut"},
  };
  for (const Probe& p : probes) EXPECT_EQ(c.pixel(cornerX + 2 * p.u, cornerY + 2 * p.v), p.colour) << p.what;

  EXPECT_EQ(c.services.graphics.penPixelX(), cornerX);
  EXPECT_EQ(c.services.graphics.penPixelY(), cornerY + 124);
}

// Turned as on the tile: every changed pixel lies in the box (with a pixel of slack for the rounding
// of turned moves) and both letters are painted.
TEST(Monogram, TurnedEightDegreesNoFillEscapes) {
  Canvas c(green, cornerX, cornerY);
  EXPECT_EQ(c.services.graphics.drawMacro("ta8s8 bd9br14"), Status::ok);
  EXPECT_EQ(c.services.graphics.drawMacro(imprint::monogram()), Status::ok);

  const double a = 8 * std::numbers::pi / 180, cs = std::cos(a), sn = std::sin(a);
  // Tile units of a pixel's centre, undoing the turn.
  auto toTile = [&](int x, int y) {
    double dx = x - cornerX, dy = y - cornerY;
    return std::pair{(dx * cs - dy * sn) / 2, (dx * sn + dy * cs) / 2};
  };
  auto toPixel = [&](double u, double v) {
    double dx = 2 * u, dy = 2 * v;
    return std::pair{int(std::floor(cornerX + 0.5 + dx * cs + dy * sn)),
                     int(std::floor(cornerY + 0.5 + dy * cs - dx * sn))};
  };
  int whites = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (c.pixel(x, y) == green) continue;
      auto [u, v] = toTile(x, y);
      ASSERT_TRUE(u > 13 && u < 39 && v > 8 && v < 50)
          << "changed at " << x << "," << y << " = (" << u << "," << v << ")";
      whites += c.pixel(x, y) == white;
    }
  EXPECT_GT(whites, 900) << "the letters are not painted";
  for (auto [u, v] : {std::pair{16.0, 17.0}, {25.0, 11.0}, {36.0, 18.0}, {16.0, 35.0}, {26.0, 36.0}, {31.0, 45.0}}) {
    auto [x, y] = toPixel(u, v);
    EXPECT_EQ(c.pixel(x, y), white) << u << "," << v;
  }
  for (auto [u, v] : {std::pair{26.0, 17.0}, {21.0, 32.0}}) {
    auto [x, y] = toPixel(u, v);
    EXPECT_EQ(c.pixel(x, y), green) << u << "," << v;
  }
}

TEST(Lettering, UprightLineSpansTwoToSeventyTwoAndFiveAboveToSevenBelow) {
  const int sx = 100, sy = 200;
  Canvas c(0, sx, sy);
  EXPECT_EQ(c.services.graphics.drawMacro("s4"), Status::ok);
  EXPECT_EQ(c.services.graphics.drawMacro(imprint::lettering()), Status::ok);
  Bounds drawn;
  int count = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (int p = c.pixel(x, y); p != 0) {
        ASSERT_EQ(p, yellow) << x << "," << y;
        drawn.add(x, y);
        ++count;
      }
  EXPECT_EQ(drawn.x1, sx + 2);
  EXPECT_EQ(drawn.x2, sx + 72);
  EXPECT_EQ(drawn.y1, sy - 5);
  EXPECT_EQ(drawn.y2, sy + 7);
  EXPECT_GT(count, 250);
}

// Each capital alone: 12 units tall, its own width, and the blank move to the next one 2 units on.
struct LetterCase {
  char letter;
  int width;
};

class LetteringGlyph : public ::testing::TestWithParam<int> {};

TEST_P(LetteringGlyph, TwelveTallAndStepsToTheNext) {
  static const LetterCase letters[] = {{'D', 5}, {'R', 5}, {'A', 5}, {'M', 6}, {'M', 6}, {'E', 4},
                                       {'L', 3}, {'W', 6}, {'I', 0}, {'C', 4}, {'K', 6}};
  static_assert(std::size(letters) == imprint::letteringGlyphs.size());
  const int i = GetParam();
  const int x0 = 300, y0 = 200;
  Canvas c(0, x0, y0);
  EXPECT_EQ(c.services.graphics.drawMacro("c14"), Status::ok);
  EXPECT_EQ(c.services.graphics.drawMacro(imprint::letteringGlyphs[i]), Status::ok);
  Bounds drawn;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (c.pixel(x, y) != 0) drawn.add(x, y);
  EXPECT_EQ(drawn.x1, x0) << letters[i].letter;
  EXPECT_EQ(drawn.x2, x0 + letters[i].width) << letters[i].letter;
  EXPECT_EQ(drawn.y1, y0) << letters[i].letter;
  EXPECT_EQ(drawn.y2, y0 + 12) << letters[i].letter;
  if (i + 1 < int(std::size(letters))) {
    EXPECT_EQ(c.services.graphics.penPixelX(), x0 + letters[i].width + 2) << letters[i].letter;
    EXPECT_EQ(c.services.graphics.penPixelY(), y0) << letters[i].letter;
  }
}

INSTANTIATE_TEST_SUITE_P(Drammelwick, LetteringGlyph, ::testing::Range(0, 11));

}  // namespace
