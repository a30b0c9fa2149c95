// The text beside the pixels in graphics mode: which character was printed into each of the 30x80 cells
// and in which colour, and whether graphics have drawn into the cell since. A reader of the screen (the
// web page's screen-reader text) takes it from here instead of guessing glyphs from pixels.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace crossnumber {

struct PrintedCell {
  uint8_t character = ' ';
  uint8_t colour = 0;
  bool printed = false;    // the text services put a character here (and no mode change or clear since)
  bool drawnOver = false;  // graphics touched the cell after that: its glyph may be covered
};

class TextLayer {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 30;
  static constexpr int cellWidth = 8;
  static constexpr int cellHeight = 16;

  void print(int row, int column, uint8_t character, uint8_t colour) {
    cell(row, column) = PrintedCell{character, colour, true, false};
  }

  // Graphics wrote pixels inside the absolute, inclusive rectangle, which lies on the display. Marking by
  // the rectangle of a whole operation keeps this off the per-pixel paths; whether a marked cell still
  // shows its glyph is left to whoever reads the layer (see ReadableText.h).
  void markDrawn(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const int64_t lastRow = std::min<int64_t>(y2 / cellHeight, rows - 1);
    const int64_t lastColumn = x2 / cellWidth;
    for (int64_t r = y1 / cellHeight; r <= lastRow; ++r) {
      PrintedCell* line = &cells_[static_cast<std::size_t>(r) * columns];
      for (int64_t c = x1 / cellWidth; c <= lastColumn; ++c) line[c].drawnOver = true;
    }
  }

  void clear() { cells_.fill(PrintedCell{}); }

  // Rows 2 to `bottom` move up by one and row `bottom` is emptied, as the text scrolls.
  void scrollUp(int bottom) {
    auto first = cells_.begin();
    std::copy(first + columns, first + static_cast<std::ptrdiff_t>(columns) * bottom, first);
    std::fill(first + static_cast<std::ptrdiff_t>(columns) * (bottom - 1),
              first + static_cast<std::ptrdiff_t>(columns) * bottom, PrintedCell{});
  }

  // 1-based, like the text cursor.
  PrintedCell& cell(int row, int column) {
    return cells_[static_cast<std::size_t>(row - 1) * columns + static_cast<std::size_t>(column - 1)];
  }
  const PrintedCell& cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row - 1) * columns + static_cast<std::size_t>(column - 1)];
  }

 private:
  std::array<PrintedCell, static_cast<std::size_t>(columns) * rows> cells_{};
};

}  // namespace crossnumber
