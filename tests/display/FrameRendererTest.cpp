// The frame renderer: palette colours in mode 12; glyphs, attribute colours, the bars, blinking and the
// cursor in mode 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/Font.h"
#include "display/FrameRenderer.h"
#include "display/Palette.h"

using namespace crossnumber;

namespace {

// Fills a DisplayMemory by hand, renders it into a 640 by 480 vector of 32-bit colours and
// compares single pixels with the palette. The tests share the memory and the frame of the
// fixture, so each sets the mode, the cells and the cursor position before it calls render, and
// reads the frame only afterwards. For mode 0, expectCell works out each pixel of a cell from the
// font and the attribute, so a test only says whether the glyph and the underline should show. The
// last test passes buffers of its own, one row short.
class FrameRendererTest : public ::testing::Test {
 protected:
  uint32_t at(int x, int y) const { return frame[static_cast<size_t>(y) * frameWidth + x]; }
  void render(bool blinkOn) { renderFrame(memory, frame, blinkOn); }

  // Checks every pixel of a mode-0 cell against the glyph of its byte; `underline` forces rows 14-15 on.
  void expectCell(int row, int column, bool glyphOn, bool underline) const {
    const TextCell& cell = memory.cell(row, column);
    uint32_t fg = palette[cell.attribute & 15];
    // Three bits only, because bit 7 of the attribute means blinking: 0xF9 gives foreground 9 on
    // background 7.
    uint32_t bg = palette[(cell.attribute >> 4) & 7];
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) {
        // Bit 7 of a font row is the leftmost pixel, hence the mask 0x80 >> x. The underline wins
        // over the glyph, so rows 14 and 15 are solid foreground.
        bool on = (glyphOn && (cp437Font[cell.character][y] & (0x80 >> x))) || (underline && y >= 14);
        int px = (column - 1) * 8 + x;
        // Rows and columns count from 1. The 25 rows of 16 pixels take 400 of the 480 lines, which
        // leaves 40 above: row 25 starts at 40 + 384 = 424.
        int py = 40 + (row - 1) * 16 + y;
        ASSERT_EQ(at(px, py), on ? fg : bg) << "cell " << row << "," << column << " pixel " << x << "," << y;
      }
  }

  DisplayMemory memory;
  // A pixel the renderer skips keeps this value instead of a zero that could pass for a drawn one.
  std::vector<uint32_t> frame = std::vector<uint32_t>(frameWidth * frameHeight, 0xDEADBEEF);
};

TEST_F(FrameRendererTest, GraphicsPixelsShowTheirPaletteColors) {
  struct Case {
    int x, y, colour;
  };
  const Case cases[] = {{0, 0, 15}, {639, 0, 1}, {0, 479, 4}, {639, 479, 14}, {320, 240, 6}, {17, 301, 8}};
  memory.mode = ScreenMode::graphics12;
  memory.pixels.fill(0);
  for (const Case& c : cases) memory.pixel(c.x, c.y) = static_cast<uint8_t>(c.colour);
  render(true);
  for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), palette[c.colour]) << c.x << "," << c.y;
  EXPECT_EQ(at(1, 0), palette[0]);

  // Every colour index once, and the cursor never drawn in graphics mode.
  for (int colour = 0; colour < 16; ++colour) memory.pixel(colour, 100) = static_cast<uint8_t>(colour);
  memory.cursorRow = 7;
  memory.cursorColumn = 1;
  render(true);
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(at(colour, 100), palette[colour]);
  // With rows of 16 lines counted from the top of the display, the last line of row 7 is 6 * 16 +
  // 15 = 111. An underline in cell (7,1) would show there.
  EXPECT_EQ(at(0, 6 * 16 + 15), palette[0]);
}

TEST_F(FrameRendererTest, TextCellsShowGlyphsInTheirAttributeColors) {
  struct Case {
    int row, column;
    uint8_t character, attribute;
  };
  // The last case has blink set and background bit 3: the background is taken mod 8.
  const Case cases[] = {{1, 1, 'A', 0x4E}, {25, 80, 0xB0, 0x17}, {13, 40, 0xC9, 0x70}, {2, 79, 0x1A, 0xF9}};
  memory.mode = ScreenMode::text0;
  // Kept away from the checked cells, since the cursor is drawn in the phase used below and would
  // add an underline.
  memory.cursorRow = 5;
  memory.cursorColumn = 5;
  for (const Case& c : cases) memory.cell(c.row, c.column) = TextCell{c.character, c.attribute};
  render(true);
  for (const Case& c : cases) expectCell(c.row, c.column, true, false);
  expectCell(10, 10, true, false);  // an untouched blank cell: grey on black
}

TEST_F(FrameRendererTest, TextModeIsCentredBetweenBlackBars) {
  memory.mode = ScreenMode::text0;
  memory.cells.fill(TextCell{0xDB, 0x1E});  // full blocks, yellow on blue, everywhere
  memory.cursorRow = 1;
  memory.cursorColumn = 1;
  render(false);
  for (int x = 0; x < 640; ++x) {
    for (int y : {0, 39, 440, 479}) ASSERT_EQ(at(x, y), palette[0]) << x << "," << y;
    for (int y : {40, 439}) ASSERT_EQ(at(x, y), palette[14]) << x << "," << y;
  }
}

TEST_F(FrameRendererTest, TheCursorIsAnUnderlineInTheForegroundColorWhileOn) {
  struct Case {
    int row, column;  // the text cursor
    int shownColumn;  // where its underline appears
  };
  // Column 81 is one past the last cell; its underline is expected in column 80.
  const Case cases[] = {{1, 1, 1}, {25, 80, 80}, {12, 81, 80}, {3, 40, 40}};
  memory.mode = ScreenMode::text0;
  for (const Case& c : cases) {
    memory.cells.fill(TextCell{});
    memory.cell(c.row, c.shownColumn) = TextCell{'g', 0x2C};
    memory.cursorRow = c.row;
    memory.cursorColumn = c.column;
    render(true);
    expectCell(c.row, c.shownColumn, true, true);
    if (c.shownColumn > 1) expectCell(c.row, c.shownColumn - 1, true, false);
    // Attribute 0x2C has bit 7 clear, so the off phase removes the underline but leaves the glyph.
    render(false);
    expectCell(c.row, c.shownColumn, true, false);
  }
}

TEST_F(FrameRendererTest, BlinkingTextFollowsTheBlinkPhase) {
  memory.mode = ScreenMode::text0;
  memory.cursorRow = 25;
  memory.cursorColumn = 1;
  memory.cell(4, 9) = TextCell{'Z', 0x8F};  // blinking white on black
  // Differs from its neighbour in bit 7 alone, so only blinking can make the two cells look
  // different.
  memory.cell(4, 10) = TextCell{'Z', 0x0F};
  render(false);
  expectCell(4, 9, false, false);
  expectCell(4, 10, true, false);
  render(true);
  expectCell(4, 9, true, false);
}

TEST(FrameRendererSizeTest, RefusesAPictureThatIsTooSmall) {
  DisplayMemory memory;
  // One row short of the 640 * 480 entries a frame needs. Both the colour and the index form must
  // throw.
  std::vector<uint32_t> small(640 * 479);
  EXPECT_THROW(renderFrame(memory, small, true), std::invalid_argument);
  std::vector<uint8_t> smallIndices(640 * 479);
  EXPECT_THROW(renderFrameIndices(memory, smallIndices, true), std::invalid_argument);
}

}  // namespace
