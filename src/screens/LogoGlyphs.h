// The QOVA logo's glyphs, drawn large by the title screen and small by the puzzle header. Each glyph is
// one turtle-macro piece.
//
// Logo glyphs are filled outlines in one style: square lower-left and upper-right outer corners,
// 45-degree cuts at the upper left and lower right; vertical stems 6 units and horizontal bars 4 (the
// initial, drawn larger: 4 and 4), diagonals 5 to 5.7 across. Coordinates in the comments are (x, h):
// units right of and above the cell's lower-left corner, which is the pen on entry. The Q and the O,
// whose corners the callers plot to place the pen, start their first stroke there and so cover that
// point. A fill leaves the drawing colour at the paint colour, so every glyph sets its own.
//
// The small glyphs are drawn at 3 and 1.5 pixels per unit, and at 1.5 every move is truncated on its own,
// so they use even moves only: 2n units are exactly 3n pixels and every outline closes at both scales.
// Each glyph ends by going back to its entry corner and then stepping once to the next cell, so the step
// is one truncated move (35 units: 105 and 52 pixels) whatever the moves before it.
#pragma once

#include <array>
#include <string_view>

namespace crossnumber {

namespace logo {

// Q in a 24 x 24 cell, drawn at 5 and 2 pixels per unit (exact, so any moves do). Outer outline (0,0)
// (0,16) (8,24) (24,24) (24,10), the tail sticking out of the cut corner (21,7) (24,4) (24,0) (20,0)
// (17,3), and (14,0); counter (4,4) (4,13) (11,20) (20,20) (20,13) (11,4); painted from (2,2); exit at
// (30,0).
inline constexpr std::string_view initialGlyph =
    "c4 ta0 u16e8r16d14g3f3d4l4h3g3l14 bu4br4 u9e7r9d7g9l7 bl2bd2 p4,4 bd2bl2 br30";

// O, V and A in 32 x 24 cells, 35 units apart.
inline constexpr std::array<std::string_view, 3> letterGlyphs = {
    // O: outer (0,0) (0,16) (8,24) (32,24) (32,8) (24,0); counter (6,4) (6,14) (12,20) (26,20) (26,10)
    // (20,4); painted from (4,2).
    "c4 u16e8r24d16g8l24 bu4br6 u10e6r14d10g6l14 bl2bd2 p4,4 bd2bl4 br35",
    // V: outer (0,24) (0,14) (14,0) (18,0) (32,14) (32,24) (26,24) (26,16) (16,6) (6,16) (6,24); painted
    // from (2,20).
    "c4 bu24 d10f14r4e14u10l6d8g10h10u8l6 bd4br2 p4,4 bl2bd20 br35",
    // A: outer (0,0) (0,10) (14,24) (18,24) (32,10) (32,0) (26,0) (26,6) (6,6) (6,0); counter (8,10)
    // (16,18) (24,10); painted from (2,2).
    "c4 u10e14r4f14d10l6u6l20d6l6 bu10br8 e8f8l16 bl6bd8 p4,4",
};

}  // namespace logo

}  // namespace crossnumber
