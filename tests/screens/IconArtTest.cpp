// The desktop icon: the resampling keeps every source pixel's area, and the icon at each installed size
// shows the logo initial centred, solid and whole inside its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "IconArt.h"

using namespace crossnumber;

namespace {

struct WeightCase {
  int sourceCount, outCount;
  double offset, step;
};

// Shrinking, enlarging, whole and fractional offsets, steps that do not divide a pixel evenly, and spans
// that stick out past either end of the output.
const WeightCase weightCases[] = {
    {384, 12, 2.0, 12.0 / 384},
    {384, 180, 38.0, 180.0 / 384},
    {385, 256, 0.5, 255.0 / 385},
    {7, 16, 1.25, 2.0},
    {5, 5, 0.0, 1.0},
    {3, 10, 3.3, 1.1},
    {10, 6, -2.5, 0.9},
    {20, 8, 1.5, 0.5},
};

TEST(IconArtTest, BoxWeightsShareOutEachSourcePixelExactlyOnce) {
  for (const WeightCase& c : weightCases) {
    SCOPED_TRACE(::testing::Message() << c.sourceCount << " onto " << c.outCount << " at " << c.offset);
    auto weights = icon::boxWeights(c.sourceCount, c.outCount, c.offset, c.step);
    ASSERT_EQ(weights.size(), static_cast<size_t>(c.outCount));
    std::vector<double> given(static_cast<size_t>(c.sourceCount), 0.0);
    for (int o = 0; o < c.outCount; ++o) {
      double total = 0;
      for (const icon::Weight& w : weights[static_cast<size_t>(o)]) {
        ASSERT_GE(w.source, 0);
        ASSERT_LT(w.source, c.sourceCount);
        EXPECT_GT(w.share, 0);
        given[static_cast<size_t>(w.source)] += w.share;
        total += w.share;
      }
      // An output pixel wholly inside the source span is covered exactly once.
      double from = c.offset, to = c.offset + c.sourceCount * c.step;
      if (o >= from && o + 1 <= to) {
        EXPECT_NEAR(total, 1.0, 1e-9) << "output pixel " << o;
      }
    }
    // Each source pixel gives all of its area that lies over the output, and no more.
    for (int s = 0; s < c.sourceCount; ++s) {
      double from = c.offset + s * c.step, to = from + c.step;
      double over = std::max(0.0, std::min(to, static_cast<double>(c.outCount)) - std::max(from, 0.0));
      EXPECT_NEAR(given[static_cast<size_t>(s)], over, 1e-9) << "source pixel " << s;
    }
  }
}

class IconSizeTest : public ::testing::TestWithParam<int> {
 protected:
  static const icon::Mask& mask() {
    static const icon::Mask drawn = icon::drawInitialMask();
    return drawn;
  }
};

TEST_P(IconSizeTest, InitialStandsCentredSolidAndWholeInsideTheFrame) {
  const int size = GetParam();
  const icon::Layout layout = icon::layoutFor(size);
  const std::vector<uint32_t> pixels = icon::render(mask(), size);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(size) * size);
  const uint32_t red = palette[icon::logoColor];
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * size + x]; };

  // The frame and the line inside it run unbroken round the edge; the ink is anything with red in it,
  // only in the black field, and it stands centred in the square.
  int left = size, right = -1, top = size, bottom = -1, solid = 0;
  double inkArea = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint32_t p = at(x, y);
      int edge = std::min({x, y, size - 1 - x, size - 1 - y});
      if (edge < layout.frame) {
        ASSERT_EQ(p, icon::frameColor) << x << "," << y;
        continue;
      }
      if (edge < layout.frame + layout.line) {
        ASSERT_EQ(p, icon::lineColor) << x << "," << y;
        continue;
      }
      if (p == red) ++solid;
      if (p == icon::fieldColor) continue;
      EXPECT_EQ(p & 0xFFFF, 0u) << "the red only fades into black, at " << x << "," << y;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      inkArea += icon::toLinear((p >> 16) & 0xFF) / icon::toLinear(red >> 16);
    }
  ASSERT_GE(right, 0) << "no ink";
  EXPECT_LE(std::abs(left - (size - 1 - right)), 1);
  EXPECT_LE(std::abs(top - (size - 1 - bottom)), 1);
  EXPECT_GE(right - left + 1, layout.box - 1);
  EXPECT_GE(bottom - top + 1, layout.box - 1);

  // The strokes survive the shrinking: some pixels are wholly red, and the ink keeps the master's share
  // of its box.
  EXPECT_GT(solid, size * size / 40);
  int masterInk = static_cast<int>(std::count(mask().ink.begin(), mask().ink.end(), 1));
  int masterSide = std::max(mask().width, mask().height);
  double masterShare = static_cast<double>(masterInk) / (masterSide * masterSide);
  EXPECT_NEAR(inkArea / (layout.box * layout.box), masterShare, 0.01);
}

INSTANTIATE_TEST_SUITE_P(InstalledSizes, IconSizeTest, ::testing::Values(16, 24, 32, 48, 64, 128, 256));

// The scalable icon's glyph is traced from the same mask: its rectangles cover every ink pixel exactly
// once and nothing else, and joining the runs down the rows keeps the picture small.
TEST(IconArtTest, TheScalableGlyphCoversExactlyTheInk) {
  const icon::Mask mask = icon::drawInitialMask();
  std::vector<int> covered(mask.ink.size(), 0);
  const std::vector<icon::InkRect> rects = icon::inkRects(mask);
  for (const icon::InkRect& r : rects) {
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.width, mask.width);
    ASSERT_LE(r.y + r.height, mask.height);
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) ++covered[static_cast<size_t>(y) * mask.width + x];
  }
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      ASSERT_EQ(covered[static_cast<size_t>(y) * mask.width + x], mask.at(x, y) ? 1 : 0) << x << "," << y;
  EXPECT_LT(rects.size(), static_cast<size_t>(mask.height) * 4);

  const std::string svg = icon::svg(mask);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
  EXPECT_EQ(static_cast<size_t>(std::count(svg.begin(), svg.end(), 'z')), rects.size());
}

}  // namespace
