// Only the cells that graphics drew into are compared with their glyphs, so reading a whole screen costs
// little more than copying its 2400 cells.
#include "ReadableText.h"

#include "Font.h"

namespace crossnumber {

namespace {

// Row and column are 1-based. The colour must differ from clearedPixel, or untouched background
// would count as glyph pixels; readText rules that case out first.
bool glyphStillShows(const DisplayMemory& memory, int row, int column, uint8_t character, uint8_t colour) {
  const auto& glyph = cp437Font[character];
  const int x0 = (column - 1) * DisplayMemory::cellWidth;
  const int y0 = (row - 1) * DisplayMemory::cellHeight;
  int background = 0, stillBlack = 0;
  for (int y = 0; y < DisplayMemory::cellHeight; ++y)
    for (int x = 0; x < DisplayMemory::cellWidth; ++x) {
      bool glyphPixel = (glyph[y] & (0x80 >> x)) != 0;
      uint8_t shown = memory.pixel(x0 + x, y0 + y);
      // Fails both on a glyph pixel painted over and on a background pixel drawn in the text
      // colour, which would blur the shape.
      if (glyphPixel != (shown == colour)) return false;
      if (!glyphPixel) {
        ++background;
        stillBlack += shown == clearedPixel;
      }
    }
  // A blank has 128 background pixels: a one-pixel line down the cell leaves 112 black and passes
  // (224 >= 128), a full fill leaves 0 and fails. A glyph without background passes as 0 >= 0.
  return 2 * stillBlack >= background;
}

}  // namespace

ReadableText readText(const DisplayMemory& memory) {
  ReadableText result;
  result.mode = memory.mode;
  result.cursorRow = memory.cursorRow;
  result.cursorColumn = memory.cursorColumn;
  auto out = result.cells.begin();
  if (memory.mode == ScreenMode::text0) {
    result.rows = DisplayMemory::textModeRows;
    for (const TextCell& cell : memory.cells) {
      // The blink bit is masked off, so 0xC4, blinking red on red, counts as hidden, while 0x4C
      // shows.
      bool shows = (cell.attribute & 15) != ((cell.attribute >> 4) & 7);
      if (shows) *out = ReadableCell{true, cell.character, cell.attribute};
      ++out;
    }
    return result;
  }
  for (int row = 1; row <= DisplayMemory::graphicsTextRows; ++row)
    for (int column = 1; column <= DisplayMemory::textColumns; ++column, ++out) {
      const PrintedCell& printed = memory.printedText.cell(row, column);
      if (!printed.printed || printed.colour == clearedPixel) continue;
      // The mark covers a stroke's whole bounding rectangle, so a diagonal also marks cells it
      // never crossed; only the pixels can settle it.
      if (memory.printedText.drawnOver(row, column) &&
          !glyphStillShows(memory, row, column, printed.character, printed.colour))
        continue;
      *out = ReadableCell{true, printed.character, printed.colour};
    }
  return result;
}

}  // namespace crossnumber
