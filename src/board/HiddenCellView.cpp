// A hidden cell's inside with the player aids: the side boxes reprinted blank in the grid's white, as
// the board prints them, so that an entry or a shade block after notes looks as on a board never noted.
#include "board/HiddenCellView.h"

#include "board/Board.h"
#include "board/NoteGlyphs.h"
#include "display/GraphicsServices.h"

namespace crossnumber {

namespace {

// A small whole number, as the macro takes it.
void appendNumber(std::string& macro, int value) {
  if (value >= 10) appendNumber(macro, value / 10);
  macro += static_cast<char>('0' + value % 10);
}

// The blank move from one glyph's top-left pixel to the next one's.
void appendBlankMove(std::string& macro, int dx, int dy) {
  if (dx != 0) {
    macro += dx > 0 ? "br" : "bl";
    appendNumber(macro, dx > 0 ? dx : -dx);
  }
  if (dy != 0) {
    macro += dy > 0 ? "bd" : "bu";
    appendNumber(macro, dy > 0 ? dy : -dy);
  }
}

void printInside(TextServices& text, const HiddenCell& cell, std::string_view middle, Color middleColor) {
  leaveToPolicy(text.locate(cell.textRow, cell.textColumn - 1));
  leaveToPolicy(text.setTextColor(shadeColor));
  text.printText(" ");
  leaveToPolicy(text.setTextColor(middleColor));
  text.printText(middle);
  leaveToPolicy(text.setTextColor(shadeColor));
  text.printText(" ");
}

}  // namespace

void drawCellNotes(Services& services, const HiddenCell& cell, NoteDigits digits) {
  printInside(services.text, cell, " ", shadeColor);
  if (digits == 0) return;
  // One macro for the cell at one pixel per unit, unturned; the pen placed on the first glyph's corner.
  const CellInside inside = cellInsideOf(cell);
  int first = 1;
  while ((digits >> first & 1U) == 0) ++first;
  std::string macro = "s4ta0c";
  appendNumber(macro, paletteIndex(notes::noteColor));
  int x = notes::glyphX(first), y = notes::glyphY(first);
  for (int digit = first; digit <= 9; ++digit) {
    if ((digits >> digit & 1U) == 0) continue;
    appendBlankMove(macro, notes::glyphX(digit) - x, notes::glyphY(digit) - y);
    macro += notes::digitGlyphs[static_cast<std::size_t>(digit - 1)];
    x = notes::glyphX(digit);
    y = notes::glyphY(digit);
  }
  GraphicsServices& graphics = services.graphics;
  // Graphics take viewport pixels (the puzzle viewport's), the inside is absolute.
  const GraphicsServices::Viewport& viewport = graphics.viewport();
  const int originX = viewport.active ? viewport.x1 : 0, originY = viewport.active ? viewport.y1 : 0;
  leaveToPolicy(graphics.plotPoint(static_cast<float>(inside.left + notes::glyphX(first) - originX),
                                   static_cast<float>(inside.top + notes::glyphY(first) - originY), notes::noteColor));
  leaveToPolicy(graphics.drawMacro(macro));
}

void showHiddenCell(Services& services, const HiddenCell& cell, const std::string& entry, NoteDigits notes) {
  const bool digit = entry.size() == 1 && entry[0] >= '1' && entry[0] <= '9';
  if (digit)
    printInside(services.text, cell, entry, entryColor);
  else if (notes != 0)
    drawCellNotes(services, cell, notes);
  else
    printInside(services.text, cell, shadeBlock, shadeColor);
}

}  // namespace crossnumber
