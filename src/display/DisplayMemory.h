// The display's memory: the 640x480 pixel surface, the 80x25 text cells and the text state that both modes share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Palette.h"
#include "TextLayer.h"

namespace crossnumber {

enum class ScreenMode { graphics12, text0 };

// What a cleared display holds: black pixels, and in text mode light grey on black.
inline constexpr uint8_t clearedPixel = paletteIndex(Color::black);
inline constexpr uint8_t clearedAttribute = paletteIndex(Color::black) * 16 + paletteIndex(Color::lightGrey);

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = clearedAttribute;  // (background mod 8) * 16 + foreground, +128 for blinking
};

struct DisplayMemory {
  static constexpr int width = 640;
  static constexpr int height = 480;
  static constexpr int textColumns = 80;
  static constexpr int graphicsTextRows = 30;
  static constexpr int textModeRows = 25;
  static constexpr int cellWidth = 8;
  static constexpr int cellHeight = 16;

  ScreenMode mode = ScreenMode::graphics12;
  std::array<uint8_t, width * height> pixels{};              // colour index 0-15 per pixel (mode 12)
  std::array<TextCell, textColumns * textModeRows> cells{};  // mode 0 only
  TextLayer printedText;                                     // mode 12: the characters under the pixels

  // Text cursor, 1-based; the column may stand at 81 after a full row.
  int cursorRow = 1;
  int cursorColumn = 1;
  // Mode 0 text colour: the attribute of later text.
  uint8_t textAttribute = clearedAttribute;

  // Bumped by every operation that changes what is shown; a platform presents when it differs.
  uint64_t version = 0;

  uint8_t& pixel(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  uint8_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  TextCell& cell(int row, int column) { return cells[static_cast<std::size_t>(row - 1) * textColumns + (column - 1)]; }
  const TextCell& cell(int row, int column) const {
    return cells[static_cast<std::size_t>(row - 1) * textColumns + (column - 1)];
  }
  void touch() { ++version; }
};

static_assert(TextLayer::columns == DisplayMemory::textColumns && TextLayer::rows == DisplayMemory::graphicsTextRows &&
              TextLayer::cellWidth == DisplayMemory::cellWidth && TextLayer::cellHeight == DisplayMemory::cellHeight);

}  // namespace crossnumber
