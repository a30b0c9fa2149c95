// The banner along the puzzle screen's left edge: a copyright sign, the rights holder's name and the
// year, drawn as one turtle macro turned 90 degrees so that it reads from bottom to top.
//
// Every piece starts with the pen on the baseline at its glyph's lower-left corner and ends with a blank
// move to the next glyph's corner. Glyphs are 8 units high, one pixel per unit.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace crossnumber {

namespace banner {

// The copyright sign's two nested outlines with cut corners, 18 units long and 14 high.
inline constexpr std::string_view signFrame = "c4 br3 r12e3u8h3l12g3d8f3 bu1r12e2u8h2l12g2d8f2";
// The letter inside the sign, then the blank step to the name's first corner, unit 23.
inline constexpr std::string_view signLetter = "bu2br4 r4e2u1g2l4h1u5e1r4f1d1r1u1h2l4g2d5f2 bd3br16";

struct Glyph {
  char shows;
  std::string_view piece;
};

// The holder's name, one piece per character, in the digits' single-stroke style. Corners along the
// baseline: E 23, . 33, P 48, E 59, L 70, L 80, I 90, N 99, G 111, E 123, R 134; the R ends at 141 and its
// blank move leaves 8 units before the year at 149.
inline constexpr std::array<Glyph, 12> holderGlyphs = {{
    {'E', "nu8nr6bu4nr5bu4r6 bd8br4"},
    {'.', "r2u2l2d2 be1p4,4 bf1br5"},  // a 3x3 pixel dot: the outline and its painted middle
    {' ', "br8"},
    {'P', "u8r5f1d2g1l5 bd4br11"},
    {'E', "nu8nr6bu4nr5bu4r6 bd8br5"},
    {'L', "nu8r5 br5"},
    {'L', "nu8r5 br5"},
    {'I', "nr4br2u8bl2r4 bd8br5"},
    {'N', "u8f8u8 bd8br4"},
    {'G', "be7 h1l4g2d4f2r4e1u3l3 bd4br8"},
    {'E', "nu8nr6bu4nr5bu4r6 bd8br5"},
    {'R', "u8r5f1d2g1l5 br3f4 br8"},
}};

// The year 1995, from unit 149 to 175.
inline constexpr std::array<std::string_view, 4> yearDigits = {
    "r1nr1u8g1 bd7br6",
    "br1r2e1u4g1l2h1u2e1r2f1g2 bd5br6",
    "br1r2e1u4g1l2h1u2e1r2f1g2 bd5br6",
    "bu1nu1f1 r2e1u3h1l2h1u2r4",
};

// The lettering's pieces in the order drawn: sign, name, year.
std::string lettering();
// The whole banner macro: the lettering turned 90 degrees, and the angle put back afterwards.
std::string macro();

}  // namespace banner

}  // namespace crossnumber
