// What a player can read on the display, cell by cell: in text mode the cells themselves, in graphics
// mode the characters the text services printed that still show. A screen reader's view of the game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "DisplayMemory.h"

namespace crossnumber {

struct ReadableCell {
  bool text = false;      // a character shows here; when false the other fields are 0
  uint8_t character = 0;  // code page 437
  // Foreground in the low four bits, background in the next three, 128 for blinking: a text-mode
  // attribute. In graphics mode the background is always 0 (text cells are painted on black).
  uint8_t attribute = 0;

  int foreground() const { return attribute & 15; }
  bool operator==(const ReadableCell&) const = default;
};

struct ReadableText {
  static constexpr int columns = DisplayMemory::textColumns;

  ScreenMode mode = ScreenMode::graphics12;
  int rows = DisplayMemory::graphicsTextRows;  // 25 in text mode; the cells below are not text
  int cursorRow = 1;
  int cursorColumn = 1;  // may be 81 after a full row
  std::array<ReadableCell, static_cast<std::size_t>(columns) * DisplayMemory::graphicsTextRows> cells{};

  const ReadableCell& cell(int row, int column) const {
    return cells[static_cast<std::size_t>(row - 1) * columns + static_cast<std::size_t>(column - 1)];
  }
  bool operator==(const ReadableText&) const = default;
};

// A graphics-mode cell counts as text while its glyph still reads: printed in a colour other than the
// black of its cell, and, if graphics drew into the cell since, every glyph pixel still in that colour, no
// other pixel in it and at least half of the others still black. So a frame line along the cell's edge
// leaves a letter readable, while a box filled over the cell takes even a blank away.
ReadableText readText(const DisplayMemory& memory);

}  // namespace crossnumber
