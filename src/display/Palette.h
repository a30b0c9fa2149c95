// The 16 colours of the display by name, and their values as 0xRRGGBB.
#pragma once

#include <array>
#include <cstdint>

namespace crossnumber {

// In palette order: a colour's value is its index, the number the display services take.
enum class Color : uint8_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  lightGrey,
  darkGrey,
  lightBlue,
  lightGreen,
  lightCyan,
  lightRed,
  lightMagenta,
  yellow,
  brightWhite,
};

constexpr int paletteIndex(Color colour) { return static_cast<int>(colour); }

inline constexpr std::array<uint32_t, 16> palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
static_assert(paletteIndex(Color::brightWhite) + 1 == palette.size());

}  // namespace crossnumber
