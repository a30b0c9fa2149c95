// The one painter over every pixel writer the windows use (32-bit XRGB, 16-bit 565 in either byte order,
// 32-bit BGR, 8-bit colormap cells), at every kind of size: 1x, 2x with bars, 3x, and reduced; each pixel
// of the buffer is the writer's bytes for the colour the picture has there, and padding at the end of a
// row is never written.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "display/Palette.h"
#include "platform/AreaReduction.h"
#include "platform/ShownFrame.h"
#include "platform/window/FramePainter.h"
#include "platform/window/PixelWriter.h"

using namespace crossnumber;

namespace {

struct Writer {
  const char* name;
  PixelWriter writer;
};

const Writer writers[] = {
    {"xrgb32", PixelWriter::xrgb32()},
    {"rgb565, least significant byte first", PixelWriter::trueColour(2, 0xF800, 0x07E0, 0x001F, 0, true)},
    {"rgb565, most significant byte first", PixelWriter::trueColour(2, 0xF800, 0x07E0, 0x001F, 0, false)},
    {"bgr32", PixelWriter::trueColour(4, 0x0000FF, 0x00FF00, 0xFF0000, 0, true)},
    {"colormap cells", PixelWriter::paletteCells()},
};

constexpr PixelSize sizes[] = {{640, 480}, {1300, 1000}, {1920, 1440}, {320, 240}};
constexpr uint8_t untouched = 0xA5;

TEST(PixelWriters, KeepThePaletteAsTheDisplayDoes) {
  // 0xAA cut to 5 and 6 bits, and the cells holding the palette at its own numbers.
  EXPECT_EQ(PixelWriter::trueColour(2, 0xF800, 0x07E0, 0x001F, 0, true).value(0xAAAAAA), 0xAD55u);
  EXPECT_EQ(PixelWriter::trueColour(2, 0xF800, 0x07E0, 0x001F, 0, false).bytes(0xFF0000)[0], 0xF8);
  EXPECT_EQ(PixelWriter::xrgb32().value(0x0000AA), 0xFF0000AAu);
  for (uint32_t i = 0; i < palette.size(); ++i) EXPECT_EQ(PixelWriter::paletteCells().value(palette[i]), i);
  // A mixed colour of a reduced picture gets the nearest cell.
  EXPECT_EQ(PixelWriter::paletteCells().value(0x0000A0), paletteIndex(Color::blue));
}

TEST(PixelWriters, PaintEveryWriterAtEveryFactor) {
  std::mt19937 random(11);
  auto memory = std::make_unique<DisplayMemory>();
  for (uint8_t& pixel : memory->pixels) pixel = static_cast<uint8_t>(random() % 16);
  ShownFrame frame;
  frame.update(*memory, true);
  for (const Writer& w : writers) {
    for (PixelSize size : sizes) {
      SCOPED_TRACE(std::string(w.name) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
      int bytes = w.writer.bytesPerPixel();
      int stride = size.width * bytes + 12;  // rows padded, as an X image's scanlines may be
      std::vector<uint8_t> buffer(static_cast<size_t>(stride) * size.height, untouched);
      FramePainter painter(w.writer);
      painter.paint(buffer.data(), stride, size, frame, allRows);
      PicturePlacement placement = placePicture(size);
      std::vector<uint32_t> reduced;
      if (placement.scale == 0) {
        reduced.resize(static_cast<size_t>(placement.area.width) * placement.area.height);
        AreaReduction().reduce(frame, placement.area.width, placement.area.height, reduced);
      }
      const PixelArea& area = placement.area;
      for (int y = 0; y < size.height; ++y) {
        const uint8_t* row = &buffer[static_cast<size_t>(y) * stride];
        for (int x = 0; x < size.width; ++x) {
          uint32_t rgb = 0;
          if (x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height)
            rgb = placement.scale > 0
                      ? palette[memory->pixel((x - area.x) / placement.scale, (y - area.y) / placement.scale)]
                      : reduced[static_cast<size_t>(y - area.y) * area.width + (x - area.x)];
          PixelWriter::Bytes want = w.writer.bytes(rgb);
          ASSERT_EQ(std::memcmp(row + static_cast<size_t>(x) * bytes, want.data(), static_cast<size_t>(bytes)), 0)
              << "pixel " << x << "," << y;
        }
        for (int i = size.width * bytes; i < stride; ++i) ASSERT_EQ(row[i], untouched) << "padding of row " << y;
      }
    }
  }
}

}  // namespace
