// Reading mode-12 text back from the pixels: does an 8x16 cell show a given glyph in a given colour?
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/DisplayMemory.h"
#include "display/Font.h"

namespace crossnumber {

// True when the cell at text row `row`, column `column` (1-based) shows the glyph of `byte` in `colour`
// with every other pixel of the cell in colour 0. Pixels for which `skip(x, y)` (absolute pixels) holds
// are not compared: where a later drawing covers part of a cell on purpose.
template <typename Skip>
bool cellShowsExcept(const DisplayMemory& memory, int row, int column, uint8_t byte, int colour, Skip skip) {
  const auto& glyph = cp437Font[byte];
  for (int y = 0; y < DisplayMemory::cellHeight; ++y)
    for (int x = 0; x < DisplayMemory::cellWidth; ++x) {
      int px = (column - 1) * DisplayMemory::cellWidth + x;
      int py = (row - 1) * DisplayMemory::cellHeight + y;
      if (skip(px, py)) continue;
      int expected = (glyph[y] & (0x80 >> x)) ? colour : 0;
      if (memory.pixel(px, py) != expected) return false;
    }
  return true;
}

inline bool cellShows(const DisplayMemory& memory, int row, int column, uint8_t byte, int colour) {
  return cellShowsExcept(memory, row, column, byte, colour, [](int, int) { return false; });
}

// The first column, counting from `column`, whose cell does not show the next byte of `text` in
// `colour`; 0 when all of them do.
inline int firstCellNotShowing(const DisplayMemory& memory, int row, int column, std::string_view text, int colour) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!cellShows(memory, row, column + static_cast<int>(i), static_cast<uint8_t>(text[i]), colour))
      return column + static_cast<int>(i);
  return 0;
}

// A line of text as a screen prints it: where it starts, its bytes and its colour.
struct PrintedLine {
  int row;
  int column;
  std::string bytes;
  int colour;
};

// True when one of the lines covers the text cell.
inline bool coveredBy(const std::vector<PrintedLine>& lines, int row, int column) {
  for (const PrintedLine& line : lines)
    if (line.row == row && column >= line.column && column < line.column + static_cast<int>(line.bytes.size()))
      return true;
  return false;
}

}  // namespace crossnumber
