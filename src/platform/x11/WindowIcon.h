// The window's icon: the desktop icon's picture, made at build time, as 0xAARRGGBB pixels row by row.
#pragma once

#include <cstdint>

namespace crossnumber {

extern const int windowIconSize;
extern const uint32_t windowIconPixels[];

}  // namespace crossnumber
