// The imprint tile's lettering on the title screen: the monogram and the name line, one turtle-macro
// piece per letter.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace crossnumber {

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

}  // namespace crossnumber
