// The small digits of the notes in a hidden cell: a font of 3 x 4 pixels, one turtle-macro piece per
// digit, drawn at one pixel per unit. Each piece starts on the glyph's top-left pixel, which every digit
// covers (so the caller can plot it to place the pen), and ends back there. Coordinates in the comments
// are (x, y), right of and below that pixel.
#pragma once

#include <array>
#include <string_view>

#include "display/Palette.h"

namespace crossnumber {

namespace notes {

inline constexpr int glyphWidth = 3;
inline constexpr int glyphHeight = 4;

// Digits 1 to 9 at index digit - 1.
inline constexpr std::array<std::string_view, 9> digitGlyphs = {
    "r1d3nl1r1 bu3bl2",        // 1: flag (0,0), stem x 1, foot (0,3) to (2,3)
    "r2d1l1g1d1r2 bu3bl2",     // 2: top, right down, back, the slant to (0,2), bottom
    "r2d3l2 bu2br1r1 bu1bl2",  // 3: top, right side, bottom, the short middle bar
    "d2r2nu2d1 bu3bl2",        // 4: left arm, bar, right side from the top to the bottom
    "nr2d1r1f1g1l1 bu3",       // 5: top, left and the bar's start, the belly round (2,2), bottom
    "d3r2u2l2 bu1",            // 6: left side, bottom, right side, the bar at y 1
    "r2d3 bu3bl2",             // 7: top and the right side
    "nr2d3r2u3 bd1l2 bu1",     // 8: top, left side, bottom, right side, the bar at y 1
    "r2d3bu1l2u2",             // 9: top, right side, the bar at y 2, left up to the top
};

// Where a digit stands in the hidden cell's inside (its three character boxes, 24 x 16 pixels): 1-2-3
// on top, as a keypad reads, each glyph in the middle of its box. Glyphs 4 pixels high keep two black
// lines between the rows: 5 pixels high, the rows of a full cell would touch and read as one.
inline constexpr std::array<int, 3> glyphColumnOffsets = {2, 10, 18};
inline constexpr std::array<int, 3> glyphRowOffsets = {0, 6, 12};

constexpr int glyphX(int digit) { return glyphColumnOffsets.at(static_cast<std::size_t>((digit - 1) % 3)); }
constexpr int glyphY(int digit) { return glyphRowOffsets.at(static_cast<std::size_t>((digit - 1) / 3)); }

// Softer than the entries' light cyan, as pencil beside ink.
inline constexpr Color noteColor = Color::lightGrey;

static_assert(glyphX(3) + glyphWidth <= 24 && glyphY(9) + glyphHeight <= 16);
static_assert(glyphX(1) == glyphX(7) && glyphY(1) == glyphY(3) && glyphY(4) > glyphY(1));

}  // namespace notes

}  // namespace crossnumber
