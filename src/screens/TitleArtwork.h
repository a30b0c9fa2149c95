// The drawn lettering of the title screen: the QOVA logo glyphs (also used small by the puzzle header),
// and the imprint tile's monogram and name line. Each glyph is one turtle-macro piece.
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
#include <string>
#include <string_view>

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

namespace imprint {

// The monogram DW: two outline letters 24 x 17 tile units, stacked in the box (14,9)-(38,49) and
// painted white, each from a point 2 units inside its left stroke (4 pixels from any outline, so the
// turned outline cannot pass over it). Coordinates (x, y) in tile units from each letter's top-left
// corner, y downward. Each piece ends with blank moves to the next letter's corner; the last one at the
// tile's lower-left corner (0,62).
inline constexpr std::array<std::string_view, 2> monogramLetters = {
    // D at (14,9): outer (0,0) (19,0) (24,5) (24,12) (19,17) (0,17); counter (4,4) (17,4) (20,7) (20,10)
    // (17,13) (4,13); painted from (2,8); next corner (0,21).
    "c4 r19f5d7g5l19u17 bf4 r13f3d3g3l13u9 bl2bd4 p15,4 bl2bd13",
    // W at (14,30): outer (0,0) (4,0) (4,7) (7,10) (10,7) (10,3) (14,3) (14,7) (17,10) (20,7) (20,0)
    // (24,0) (24,10) (17,17) (12,12) (7,17) (0,10): two arms and a lower middle stem, 4 wide, on two
    // pointed feet; painted from (2,5).
    "c4 r4d7f3e3u4r4d4f3e3u7r4d10g7h5g5h7u10 br2bd5 p15,4 bl16bd27",
};

// DRAMMELWICK in single strokes at one pixel per unit: capitals 12 units tall, 3 to 6 wide, 2 apart.
// Each piece starts at its letter's top-left corner and ends with a blank move to the next one's.
inline constexpr std::string_view letteringStart = "c14 bu5br2";
inline constexpr std::array<std::string_view, 11> letteringGlyphs = {
    "d12r3e2u8h2l3 br7",                      // D
    "nd12 r3f2d2g2nl3f2d4 bu12br2",           // R
    "bd12u10e2r1f2d10 bu5nl5 bu7br2",         // A
    "nd12 f1d1f1d1f1d1e1u1e1u1e1u1nd12 br2",  // M: the middle reaches halfway down
    "nd12 f1d1f1d1f1d1e1u1e1u1e1u1nd12 br2",  // M
    "nr4d6nr3d6r4 bu12br2",                   // E
    "d12r3 bu12br2",                          // L
    "d12e1u1e1u1e1u1f1d1f1d1f1d1u12 br2",     // W: the middle reaches halfway up
    "nd12 br2",                               // I
    "br4 l2g2d8f2r2 bu12br2",                 // C
    "nd12 bd6 ne6f6",                         // K
};

// The pieces joined in the order drawn.
std::string monogram();
std::string lettering();

}  // namespace imprint
