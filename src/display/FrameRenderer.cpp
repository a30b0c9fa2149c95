// The frame renderer: mode 12 pixels through the palette, mode 0 cells through the 8x16 font.
#include "FrameRenderer.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "Font.h"
#include "Palette.h"

namespace {

// The text cursor is an underline over the two bottom pixel rows of its cell.
constexpr int cursorFirstLine = 14;

void renderGraphics(const DisplayMemory& memory, std::span<uint32_t> rgb) {
  for (std::size_t i = 0; i < memory.pixels.size(); ++i) rgb[i] = palette[memory.pixels[i] & 15];
}

void renderText(const DisplayMemory& memory, std::span<uint32_t> rgb, bool blinkOn) {
  constexpr int cw = DisplayMemory::cellWidth;
  constexpr int ch = DisplayMemory::cellHeight;
  std::fill(rgb.begin(), rgb.begin() + std::size_t{frameWidth} * frameHeight, palette[0]);
  // Column 81 (after a full row) shows the cursor in column 80.
  int cursorRow = memory.cursorRow;
  int cursorColumn = std::clamp(memory.cursorColumn, 1, DisplayMemory::textColumns);
  bool cursorShown = blinkOn && cursorRow >= 1 && cursorRow <= DisplayMemory::textModeRows;
  for (int row = 1; row <= DisplayMemory::textModeRows; ++row) {
    for (int column = 1; column <= DisplayMemory::textColumns; ++column) {
      const TextCell& cell = memory.cell(row, column);
      uint32_t fg = palette[cell.attribute & 15];
      uint32_t bg = palette[(cell.attribute >> 4) & 7];
      // Blinking text follows the same phase as the cursor: its glyph is hidden in the off phase.
      bool glyphShown = !(cell.attribute & 0x80) || blinkOn;
      bool cursorHere = cursorShown && row == cursorRow && column == cursorColumn;
      const auto& glyph = cp437Font[cell.character];
      int x0 = (column - 1) * cw;
      int y0 = textModeTop + (row - 1) * ch;
      for (int y = 0; y < ch; ++y) {
        uint8_t bits = glyphShown ? glyph[y] : 0;
        if (cursorHere && y >= cursorFirstLine) bits = 0xFF;
        uint32_t* line = &rgb[std::size_t(y0 + y) * frameWidth + x0];
        for (int x = 0; x < cw; ++x) line[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

}  // namespace

void renderFrame(const DisplayMemory& memory, std::span<uint32_t> rgb, bool blinkOn) {
  if (rgb.size() < std::size_t{frameWidth} * frameHeight) throw std::invalid_argument("renderFrame: picture too small");
  if (memory.mode == ScreenMode::graphics12)
    renderGraphics(memory, rgb);
  else
    renderText(memory, rgb, blinkOn);
}
