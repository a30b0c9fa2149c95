// The picture reduced for a screen smaller than 640x480 (or enlarged by a factor that is not whole): each target pixel
// is the exact area-weighted average of the game pixels under it, so a one-pixel stroke of a glyph is dimmed, never
// dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "display/Palette.h"
#include "platform/ShownFrame.h"
#include "platform/window/AreaReduction.h"

using namespace crossnumber;

namespace {

ShownFrame shownFrom(const DisplayMemory& memory) {
  ShownFrame frame;
  frame.update(memory, true);
  return frame;
}

std::vector<uint32_t> reduced(const ShownFrame& frame, int width, int height) {
  std::vector<uint32_t> rgb(static_cast<size_t>(width) * height);
  AreaReduction reduction;
  reduction.reduce(frame, width, height, rgb);
  return rgb;
}

int channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// The slow, plain reference: the overlap of every game pixel with the target pixel, in doubles.
double referenceChannel(const DisplayMemory& memory, int width, int height, int tx, int ty, int shift) {
  double sx0 = tx * 640.0 / width, sx1 = (tx + 1) * 640.0 / width;
  double sy0 = ty * 480.0 / height, sy1 = (ty + 1) * 480.0 / height;
  double sum = 0;
  for (int y = static_cast<int>(sy0); y < sy1 && y < 480; ++y) {
    double h = std::min(sy1, y + 1.0) - std::max(sy0, static_cast<double>(y));
    for (int x = static_cast<int>(sx0); x < sx1 && x < 640; ++x) {
      double w = std::min(sx1, x + 1.0) - std::max(sx0, static_cast<double>(x));
      sum += w * h * channel(palette[memory.pixel(x, y)], shift);
    }
  }
  return sum / ((sx1 - sx0) * (sy1 - sy0));
}

TEST(AreaReduction, MatchesAPlainAreaAverageOnRandomPictures) {
  unsigned seed = std::random_device{}();
  if (const char* fixed = std::getenv("CROSSNUMBER_TEST_SEED"))
    seed = static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
  SCOPED_TRACE(testing::Message() << "seed " << seed << " (CROSSNUMBER_TEST_SEED replays it)");
  std::mt19937 random(seed);
  auto memory = std::make_unique<DisplayMemory>();
  for (uint8_t& pixel : memory->pixels) pixel = static_cast<uint8_t>(random() % 16);
  ShownFrame frame = shownFrom(*memory);
  // Smaller than the picture, and larger by factors that are not whole (the web page's 1.5 and 1.83).
  const std::pair<int, int> sizes[] = {{320, 240}, {256, 192}, {639, 479},  {333, 250}, {100, 75},
                                       {1, 1},     {960, 720}, {1171, 878}, {641, 481}};
  for (auto [width, height] : sizes) {
    std::vector<uint32_t> rgb = reduced(frame, width, height);
    for (int sample = 0; sample < std::min(200, width * height); ++sample) {
      int tx = static_cast<int>(random() % width), ty = static_cast<int>(random() % height);
      for (int shift : {16, 8, 0}) {
        double expected = referenceChannel(*memory, width, height, tx, ty, shift);
        ASSERT_NEAR(channel(rgb[static_cast<size_t>(ty) * width + tx], shift), expected, 0.5 + 1e-6)
            << width << "x" << height << " at " << tx << "," << ty;
      }
    }
  }
}

TEST(AreaReduction, KeepsAOnePixelStrokeThatNearestSamplingWouldDrop) {
  auto memory = std::make_unique<DisplayMemory>();
  for (int x = 0; x < 640; ++x) memory->pixel(x, 101) = paletteIndex(Color::brightWhite);  // an odd row
  for (int y = 0; y < 480; ++y) memory->pixel(301, y) = paletteIndex(Color::brightWhite);  // an odd column
  std::vector<uint32_t> rgb = reduced(shownFrom(*memory), 320, 240);
  // Half of target row 50 and of target column 150 is the stroke: mid grey; their crossing three quarters.
  EXPECT_EQ(rgb[50 * 320 + 10], 0x808080u);
  EXPECT_EQ(rgb[10 * 320 + 150], 0x808080u);
  EXPECT_EQ(rgb[50 * 320 + 150], 0xBFBFBFu);
  EXPECT_EQ(rgb[49 * 320 + 10], 0u);
  EXPECT_EQ(rgb[51 * 320 + 10], 0u);
}

TEST(AreaReduction, APictureMadeInSlicesOfRowsIsThePictureMadeWhole) {
  std::mt19937 random(5);
  auto memory = std::make_unique<DisplayMemory>();
  for (uint8_t& pixel : memory->pixels) pixel = static_cast<uint8_t>(random() % 16);
  ShownFrame frame = shownFrom(*memory);
  for (auto [width, height] : {std::pair{1171, 878}, {438, 328}}) {
    std::vector<uint32_t> whole = reduced(frame, width, height);
    std::vector<uint32_t> sliced(whole.size());
    AreaReduction reduction;
    // Slices of uneven heights whose edges cut through the target rows that two game rows share.
    for (int first = 0, step = 1; first < height; first += step, step = step * 3 % 97 + 1) {
      int end = std::min(height, first + step);
      reduction.reduceRows(frame, width, height, first, end,
                           std::span(sliced).subspan(static_cast<size_t>(first) * width));
    }
    EXPECT_EQ(sliced, whole) << width << "x" << height;
  }
}

TEST(AreaReduction, AUniformPictureStaysUniformAtEverySize) {
  auto memory = std::make_unique<DisplayMemory>();
  memory->pixels.fill(paletteIndex(Color::lightCyan));
  ShownFrame frame = shownFrom(*memory);
  AreaReduction reduction;  // one reduction for all sizes: its tables follow the size
  for (auto [width, height] : {std::pair{320, 240}, {257, 193}, {639, 1}, {1, 479}, {1280, 961}, {320, 240}}) {
    std::vector<uint32_t> rgb(static_cast<size_t>(width) * height);
    reduction.reduce(frame, width, height, rgb);
    for (uint32_t pixel : rgb) ASSERT_EQ(pixel, palette[paletteIndex(Color::lightCyan)]) << width << "x" << height;
  }
}

}  // namespace
