// The frame renderer: mode 12 pixels as they are, mode 0 cells through the 8x16 font; colours are mapped
// through the palette last.
#include "FrameRenderer.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "Font.h"
#include "Palette.h"

namespace crossnumber {

namespace {

constexpr std::size_t framePixels = std::size_t{frameWidth} * frameHeight;

// The text cursor is an underline over the two bottom pixel rows of its cell.
constexpr int cursorFirstLine = 14;

void renderText(const DisplayMemory& memory, std::span<uint8_t> out, bool blinkOn) {
  constexpr int cw = DisplayMemory::cellWidth;
  constexpr int ch = DisplayMemory::cellHeight;
  std::fill(out.begin(), out.begin() + framePixels, clearedPixel);
  // Column 81 (after a full row) shows the cursor in column 80.
  int cursorRow = memory.cursorRow;
  int cursorColumn = std::clamp(memory.cursorColumn, 1, DisplayMemory::textColumns);
  bool cursorShown = blinkOn && cursorRow >= 1 && cursorRow <= DisplayMemory::textModeRows;
  for (int row = 1; row <= DisplayMemory::textModeRows; ++row) {
    for (int column = 1; column <= DisplayMemory::textColumns; ++column) {
      const TextCell& cell = memory.cell(row, column);
      auto fg = static_cast<uint8_t>(cell.attribute & 15);
      auto bg = static_cast<uint8_t>((cell.attribute >> 4) & 7);
      // Blinking text follows the same phase as the cursor: its glyph is hidden in the off phase.
      bool glyphShown = !(cell.attribute & 0x80) || blinkOn;
      bool cursorHere = cursorShown && row == cursorRow && column == cursorColumn;
      const auto& glyph = cp437Font[cell.character];
      int x0 = (column - 1) * cw;
      int y0 = textModeTop + (row - 1) * ch;
      for (int y = 0; y < ch; ++y) {
        uint8_t bits = glyphShown ? glyph[y] : 0;
        if (cursorHere && y >= cursorFirstLine) bits = 0xFF;
        uint8_t* line = &out[std::size_t(y0 + y) * frameWidth + x0];
        for (int x = 0; x < cw; ++x) line[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

}  // namespace

void renderFrameIndices(const DisplayMemory& memory, std::span<uint8_t> indices, bool blinkOn) {
  if (indices.size() < framePixels) throw std::invalid_argument("renderFrameIndices: picture too small");
  if (memory.mode == ScreenMode::graphics12)
    std::transform(memory.pixels.begin(), memory.pixels.end(), indices.begin(), [](uint8_t c) { return c & 15; });
  else
    renderText(memory, indices, blinkOn);
}

void renderFrame(const DisplayMemory& memory, std::span<uint32_t> rgb, bool blinkOn) {
  if (rgb.size() < framePixels) throw std::invalid_argument("renderFrame: picture too small");
  std::vector<uint8_t> indices(framePixels);
  renderFrameIndices(memory, indices, blinkOn);
  std::transform(indices.begin(), indices.end(), rgb.begin(), [](uint8_t c) { return palette[c]; });
}

}  // namespace crossnumber
