// The picture at any size from 1x1 to four times the game's: each target pixel is the exact area-weighted
// average of the game pixels under it, so a one-pixel stroke of a glyph is dimmed, never dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "display/Palette.h"
#include "platform/AreaReduction.h"
#include "platform/ShownFrame.h"
#include "support/TestSeed.h"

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

struct Size {
  int width, height;
};

// The web page enlarges by up to about 2x; four times is tested.
constexpr int largestFactor = 4;
static_assert(largestFactor <= AreaReduction::maxFactor);
constexpr int maxWidth = largestFactor * 640, maxHeight = largestFactor * 480;

// A random size from 1x1 to four times the game's; in each direction as often smaller than the game's
// as larger.
Size randomSize(std::mt19937& random) {
  auto length = [&](int own) {
    const int most = random() % 2 ? own : largestFactor * own;
    return 1 + static_cast<int>(random() % static_cast<unsigned>(most));
  };
  const int width = length(640);
  return {width, length(480)};
}

// A picture of random colours, and its three channels per game pixel.
struct RandomPicture {
  std::unique_ptr<DisplayMemory> memory = std::make_unique<DisplayMemory>();
  ShownFrame frame;
  std::vector<std::array<uint32_t, 3>> channels;  // red, green, blue of pixel y * 640 + x

  explicit RandomPicture(std::mt19937& random) {
    for (uint8_t& pixel : memory->pixels) pixel = static_cast<uint8_t>(random() % 16);
    frame.update(*memory, true);
    for (uint8_t pixel : memory->pixels) {
      const uint32_t rgb = palette[pixel];
      channels.push_back({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF});
    }
  }
};

// The plain reference, exact: measured in 1/width of a game pixel across and 1/height down, game pixel x
// spans [x * width, (x + 1) * width) and target pixel tx spans [tx * 640, (tx + 1) * 640), so every
// overlap is a whole number and the average is a fraction, rounded half up to a whole number.
uint32_t plainAverage(const RandomPicture& picture, Size size, int tx, int ty) {
  const int64_t left = int64_t{tx} * 640, right = left + 640, top = int64_t{ty} * 480, bottom = top + 480;
  std::array<uint64_t, 3> sums{};
  for (int y = static_cast<int>(top / size.height); y < 480 && int64_t{y} * size.height < bottom; ++y) {
    const int64_t down = std::min(bottom, int64_t{y + 1} * size.height) - std::max(top, int64_t{y} * size.height);
    for (int x = static_cast<int>(left / size.width); x < 640 && int64_t{x} * size.width < right; ++x) {
      const int64_t across = std::min(right, int64_t{x + 1} * size.width) - std::max(left, int64_t{x} * size.width);
      for (int c = 0; c < 3; ++c)
        sums[c] += static_cast<uint64_t>(across * down) * picture.channels[static_cast<size_t>(y) * 640 + x][c];
    }
  }
  const uint64_t area = 640 * 480;
  uint32_t rgb = 0;
  for (int c = 0; c < 3; ++c) rgb = rgb << 8 | static_cast<uint32_t>((2 * sums[c] + area) / (2 * area));
  return rgb;
}

// Random sizes, then one direction changed at a time and the first size again: one reduction follows them
// all, its tables rebuilt for each change.
std::vector<Size> sizesToVisit(std::mt19937& random) {
  std::vector<Size> sizes = {{1, 1}, {maxWidth, maxHeight}};
  for (int i = 0; i < 6; ++i) sizes.push_back(randomSize(random));
  const Size first = sizes[2];
  sizes.push_back({first.width, randomSize(random).height});
  sizes.push_back({randomSize(random).width, first.height});
  sizes.push_back(first);
  return sizes;
}

TEST(AreaReduction, EveryPixelIsTheExactAreaAverageAtRandomSizes) {
  TestSeed seed;
  std::mt19937 random(seed.value());
  AreaReduction reduction;
  for (Size size : sizesToVisit(random)) {
    const RandomPicture picture(random);
    std::vector<uint32_t> rgb(static_cast<size_t>(size.width) * size.height);
    reduction.reduce(picture.frame, size.width, size.height, rgb);
    for (int ty = 0; ty < size.height; ++ty)
      for (int tx = 0; tx < size.width; ++tx)
        ASSERT_EQ(rgb[static_cast<size_t>(ty) * size.width + tx], plainAverage(picture, size, tx, ty))
            << size.width << "x" << size.height << " at " << tx << "," << ty;
  }
}

TEST(AreaReduction, AUniformPictureStaysUniformAtEverySize) {
  TestSeed seed;
  std::mt19937 random(seed.value());
  auto memory = std::make_unique<DisplayMemory>();
  AreaReduction reduction;  // one reduction for all sizes: its tables follow the size
  for (Size size : sizesToVisit(random)) {
    const auto colour = static_cast<uint8_t>(random() % 16);
    memory->pixels.fill(colour);
    std::vector<uint32_t> rgb(static_cast<size_t>(size.width) * size.height);
    reduction.reduce(shownFrom(*memory), size.width, size.height, rgb);
    for (uint32_t pixel : rgb) ASSERT_EQ(pixel, palette[colour]) << size.width << "x" << size.height;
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

}  // namespace
