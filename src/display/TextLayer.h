// The text beside the pixels in graphics mode: which character was printed into each of the 30x80 cells
// and in which colour, and whether graphics have drawn into the cell since. A reader of the screen (the
// web page's screen-reader text) takes it from here instead of guessing glyphs from pixels.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace crossnumber {

// All zero when nothing was printed, so that clearing the layer is one memset.
struct PrintedCell {
  uint8_t character = 0;
  uint8_t colour = 0;
  bool printed = false;  // the text services put a character here (and no mode change or clear since)
};

class TextLayer {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 30;
  static constexpr int cellWidth = 8;
  static constexpr int cellHeight = 16;

  void print(int row, int column, uint8_t character, uint8_t colour) {
    cell(row, column) = PrintedCell{character, colour, true};
    drawnOver_[row - 1] &= ~bit(column - 1);
  }

  // Graphics wrote pixels inside the absolute, inclusive rectangle, which lies on the display. Marking by
  // the rectangle of a whole operation, a row of cells at a time, keeps this off the per-pixel paths;
  // whether a marked cell still shows its glyph is left to whoever reads the layer (see ReadableText.h).
  void markDrawn(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const int64_t lastRow = std::min<int64_t>(y2 / cellHeight, rows - 1);
    const Columns span = (bit(static_cast<int>(x2 / cellWidth)) << 1) - bit(static_cast<int>(x1 / cellWidth));
    for (int64_t r = y1 / cellHeight; r <= lastRow; ++r) drawnOver_[static_cast<std::size_t>(r)] |= span;
  }

  // Graphics touched the cell since its character was printed: its glyph may be covered.
  bool drawnOver(int row, int column) const { return (drawnOver_[row - 1] & bit(column - 1)) != 0; }

  void clear() {
    cells_.fill(PrintedCell{});
    drawnOver_.fill(0);
  }

  // Rows 2 to `bottom` move up by one and row `bottom` is emptied, as the text scrolls.
  void scrollUp(int bottom) {
    auto first = cells_.begin();
    std::copy(first + columns, first + static_cast<std::ptrdiff_t>(columns) * bottom, first);
    std::fill(first + static_cast<std::ptrdiff_t>(columns) * (bottom - 1),
              first + static_cast<std::ptrdiff_t>(columns) * bottom, PrintedCell{});
    std::copy(drawnOver_.begin() + 1, drawnOver_.begin() + bottom, drawnOver_.begin());
    drawnOver_[bottom - 1] = 0;
  }

  // 1-based, like the text cursor.
  PrintedCell& cell(int row, int column) {
    return cells_[static_cast<std::size_t>(row - 1) * columns + static_cast<std::size_t>(column - 1)];
  }
  const PrintedCell& cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row - 1) * columns + static_cast<std::size_t>(column - 1)];
  }

 private:
  using Columns = unsigned __int128;  // one bit per text column
  static constexpr Columns bit(int column) { return Columns{1} << column; }

  std::array<PrintedCell, static_cast<std::size_t>(columns) * rows> cells_{};
  std::array<Columns, rows> drawnOver_{};
};

}  // namespace crossnumber
