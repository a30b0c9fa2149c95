// Turns the display memory into a 640x480 picture of 0xRRGGBB pixels; shared by the window, the snapshot
// tool and the tests, so that all of them see the same frame.
#pragma once

#include <cstdint>
#include <span>

#include "DisplayMemory.h"

namespace crossnumber {

inline constexpr int frameWidth = DisplayMemory::width;
inline constexpr int frameHeight = DisplayMemory::height;
// Text mode is 640x400 (25 rows of 16 pixels), centred in the 4:3 picture with black bars.
inline constexpr int textModeTop = (frameHeight - DisplayMemory::textModeRows * DisplayMemory::cellHeight) / 2;

// Draws the whole frame into `rgb` (at least 640*480 entries, row by row). `blinkOn` is the phase of the
// blinking text cursor and of blinking text in mode 0: on shows them, off hides them.
void renderFrame(const DisplayMemory& memory, std::span<uint32_t> rgb, bool blinkOn);

// The same frame as palette indices 0-15 (at least 640*480 entries), for a platform that maps the colours
// itself while it scales.
void renderFrameIndices(const DisplayMemory& memory, std::span<uint8_t> indices, bool blinkOn);

}  // namespace crossnumber
