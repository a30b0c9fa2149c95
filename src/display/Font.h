// The 8x16 code-page-437 font compiled into the program: 16 rows per glyph, the top bit leftmost.
#pragma once

#include <array>
#include <cstdint>

namespace crossnumber {

extern const std::array<std::array<uint8_t, 16>, 256> cp437Font;

}  // namespace crossnumber
