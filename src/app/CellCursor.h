// The cell cursor of the key loop: the hidden cell under it and where its bar is drawn.
#pragma once

#include <cmath>
#include <cstdint>

namespace crossnumber {

struct CellCursor {
  float row = 7;      // text row of the cell; always a whole number
  float column = 11;  // text column of the cell; always a whole number
  int16_t barX = 80;  // left end of the bar, puzzle-viewport pixels
  int16_t barY = 58;

  // The cell's text position as integers (the reals are whole, so rounding only drops the type).
  int textRow() const { return static_cast<int>(std::lround(row)); }
  int textColumn() const { return static_cast<int>(std::lround(column)); }
};

}  // namespace crossnumber
