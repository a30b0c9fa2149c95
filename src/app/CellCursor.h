// The cell cursor of the key loop: the hidden cell under it and where its bar is drawn.
#pragma once

#include <cstdint>

struct CellCursor {
  float row = 7;      // text row of the cell; always a whole number
  float column = 11;  // text column of the cell; always a whole number
  int16_t barX = 80;  // left end of the bar, puzzle-viewport pixels
  int16_t barY = 58;
};
