// Painting into an XRGB buffer: each game pixel a block of whole device pixels, centred on black; a
// partial paint touches only the rows asked for; a buffer under 640x480 gets the reduced picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "display/Palette.h"
#include "platform/ShownFrame.h"
#include "platform/window/FramePainter.h"

using namespace crossnumber;

namespace {

constexpr uint32_t untouched = 0xFFFFFFFF;

void expectPicture(const std::vector<uint32_t>& pixels, PixelSize size, const DisplayMemory& memory, int scale,
                   int left, int top) {
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      bool inside = x >= left && x < left + frameWidth * scale && y >= top && y < top + frameHeight * scale;
      uint32_t want = opaque | (inside ? palette[memory.pixel((x - left) / scale, (y - top) / scale)] : 0);
      ASSERT_EQ(pixels[static_cast<size_t>(y) * size.width + x], want) << x << "," << y;
    }
}

TEST(FramePainter, PaintsWholeFactorsOnBlackAndOnlyTheRowsAsked) {
  std::mt19937 random(7);
  auto memory = std::make_unique<DisplayMemory>();
  for (uint8_t& pixel : memory->pixels) pixel = static_cast<uint8_t>(random() % 16);
  PixelSize size{1300, 1000};
  std::vector<uint32_t> pixels(static_cast<size_t>(size.width) * size.height, untouched);
  ShownFrame frame;
  FramePainter painter;
  PixelArea changed = painter.paint(pixels.data(), size, frame, frame.update(*memory, true));
  EXPECT_EQ(changed.width, 1300);
  EXPECT_EQ(changed.height, 1000);
  expectPicture(pixels, size, *memory, 2, 10, 20);

  for (int x = 0; x < frameWidth; ++x) memory->pixel(x, 100) = static_cast<uint8_t>((memory->pixel(x, 100) + 1) % 16);
  memory->touch();
  RowSpan rows = frame.update(*memory, true);
  // Only row 100's two device rows are painted: every other row keeps what it held.
  std::vector<uint32_t> partial(pixels.size(), untouched);
  changed = painter.paint(partial.data(), size, frame, rows);
  EXPECT_EQ(changed.y, 220);
  EXPECT_EQ(changed.height, 2);
  for (int y = 0; y < size.height; ++y) {
    size_t at = static_cast<size_t>(y) * size.width;
    if (y == 220 || y == 221) {
      // The bars are left as they were.
      for (int x = 0; x < size.width; ++x) {
        if (x < 10 || x >= 1290) {
          ASSERT_EQ(partial[at + x], untouched) << x << "," << y;
        }
      }
      std::copy(partial.begin() + at + 10, partial.begin() + at + 1290, pixels.begin() + at + 10);
    } else {
      for (int x = 0; x < size.width; ++x) ASSERT_EQ(partial[at + x], untouched) << x << "," << y;
    }
  }
  expectPicture(pixels, size, *memory, 2, 10, 20);
}

TEST(FramePainter, ReducesIntoASmallBufferWhole) {
  auto memory = std::make_unique<DisplayMemory>();
  for (uint8_t& pixel : memory->pixels) pixel = 15;  // bright white everywhere
  PixelSize size{400, 300};
  std::vector<uint32_t> pixels(static_cast<size_t>(size.width) * size.height, untouched);
  ShownFrame frame;
  FramePainter painter;
  frame.update(*memory, true);
  PixelArea changed = painter.paint(pixels.data(), size, frame, {3, 4});  // a few rows still paint it all
  EXPECT_EQ(changed.width, 400);
  EXPECT_EQ(changed.height, 300);
  for (uint32_t pixel : pixels) ASSERT_EQ(pixel, opaque | palette[15]);
}

}  // namespace
