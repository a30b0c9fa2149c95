// The banner's glyph pieces measured in units, before any turning: every glyph keeps to the lettering's
// grid (8 high, on the baseline, widths and steps in range) and the year lands where the layout needs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "screens/BannerLettering.h"
#include "screens/Publisher.h"

using namespace crossnumber;

namespace {

struct Point {
  int x = 0, y = 0;
};

// What a piece does when followed in units from (0,0), y growing downward.
struct Trace {
  // The extremes start inverted so that the first stroke replaces them. Until something is drawn
  // they are meaningless, and width() or height() would overflow; check drew() first.
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;  // of drawn strokes
  Point end;
  std::vector<std::pair<Point, Point>> strokes;
  // Where the pen stood at each fill command, as a fill starts from the pen and doesn't move it.
  std::vector<Point> fills;
  bool drew() const { return !strokes.empty(); }
  int width() const { return maxX - minX; }
  int height() const { return maxY - minY; }
};

// A small reader for the moves, prefixes, colour and fill that the pieces use; anything else fails.
Trace follow(std::string_view piece) {
  // The trace starts at the origin whatever came before, so its end is the piece's own step. An
  // unknown command returns early with end still at (0,0).
  Trace trace;
  Point pen;
  // Holds b (move without drawing) or n (draw, then return to the start) until the next move uses
  // it up.
  char prefix = 0;
  std::size_t i = 0;
  // Reads digits from i and leaves i on the first byte after them. In "r12e3" the call after r
  // returns 12 and stops at e; with no digits it gives the fallback, which is 1 for moves.
  auto number = [&](int fallback) {
    std::size_t start = i;
    while (i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i]))) ++i;
    return i == start ? fallback : std::stoi(std::string(piece.substr(start, i - start)));
  };
  while (i < piece.size()) {
    char command = static_cast<char>(std::tolower(static_cast<unsigned char>(piece[i++])));
    if (command == ' ') continue;
    if (command == 'b' || command == 'n') {
      prefix = command;
      continue;
    }
    if (command == 'c') {
      number(-1);
      continue;
    }
    // A fill has two numbers split by a comma, as in "p4,4". Both are read only to step past them.
    if (command == 'p') {
      number(-1);
      EXPECT_LT(i, piece.size());
      EXPECT_EQ(piece[i], ',') << piece;
      ++i;
      number(-1);
      trace.fills.push_back(pen);
      continue;
    }
    int dx = 0, dy = 0;
    switch (command) {
      case 'u':
        dy = -1;
        break;
      case 'd':
        dy = 1;
        break;
      case 'l':
        dx = -1;
        break;
      case 'r':
        dx = 1;
        break;
      // A diagonal's count applies to both axes, so e3 goes 3 right and 3 up.
      case 'e':
        dx = 1, dy = -1;
        break;
      case 'f':
        dx = 1, dy = 1;
        break;
      case 'g':
        dx = -1, dy = 1;
        break;
      case 'h':
        dx = -1, dy = -1;
        break;
      default:
        ADD_FAILURE() << "unexpected command '" << command << "' in " << piece;
        return trace;
    }
    int n = number(1);
    Point to{pen.x + dx * n, pen.y + dy * n};
    // Blank moves stay out of the extremes, but a stroke with n counts although the pen comes
    // back. The strokes are straight, so their two ends are enough to bound them.
    if (prefix != 'b') {
      trace.strokes.push_back({pen, to});
      for (const Point& p : {pen, to}) {
        trace.minX = std::min(trace.minX, p.x);
        trace.maxX = std::max(trace.maxX, p.x);
        trace.minY = std::min(trace.minY, p.y);
        trace.maxY = std::max(trace.maxY, p.y);
      }
    }
    if (prefix != 'n') pen = to;
    prefix = 0;
  }
  trace.end = pen;
  return trace;
}

// Steps can be summed piece by piece only because each piece ends at y 0, level with where the
// next begins; hence the check here.
int advance(std::string_view piece) {
  Trace trace = follow(piece);
  EXPECT_EQ(trace.end.y, 0) << "a piece must end on the baseline: " << piece;
  return trace.end.x;
}

int advanceOf(const auto& pieces) {
  int total = 0;
  for (const auto& piece : pieces) total += advance(piece);
  return total;
}

std::vector<std::string_view> namePieces() {
  std::vector<std::string_view> pieces;
  for (const banner::Glyph& glyph : banner::holderGlyphs) pieces.push_back(glyph.piece);
  return pieces;
}

TEST(BannerLetteringTest, SignYearAndNameLandOnTheirUnits) {
  // The sign's two pieces together come back to the baseline.
  const int nameStart = advance(std::string(banner::signFrame) + std::string(banner::signLetter));
  // The outlines close on themselves, so only the blank moves add up: br3, br4 and br16 make 23.
  EXPECT_EQ(nameStart, 23);
  const int yearStart = nameStart + advanceOf(namePieces());
  EXPECT_EQ(yearStart, 149);

  int yearEnd = yearStart;
  // Each digit's corner is the sum of the steps before it: 149, then 6, 8 and 8 more give 155, 163
  // and 171. The last digit is 4 wide, so the year ends at 175. follow() is used and not advance()
  // because that digit ends at its top, off the baseline.
  int corner = yearStart;
  for (std::string_view digit : banner::yearDigits) {
    Trace trace = follow(digit);
    yearEnd = std::max(yearEnd, corner + trace.maxX);
    corner += trace.end.x;
  }
  EXPECT_EQ(yearEnd, 175);
}

TEST(BannerLetteringTest, EveryLetterIsEightHighOnTheBaselineWithinItsWidthAndStep) {
  const auto& glyphs = banner::holderGlyphs;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const banner::Glyph& glyph = glyphs[i];
    // The space and the full stop obey other rules and have a test of their own.
    if (!std::isalpha(static_cast<unsigned char>(glyph.shows))) continue;
    SCOPED_TRACE(std::string("glyph ") + glyph.shows + " at index " + std::to_string(i));
    Trace trace = follow(glyph.piece);
    // Stops here if nothing was drawn, before the extremes are used.
    ASSERT_TRUE(trace.drew());
    EXPECT_EQ(trace.minX, 0) << "starts at its corner";
    EXPECT_EQ(trace.maxY, 0) << "stands on the baseline";
    EXPECT_EQ(trace.minY, -8) << "capitals are 8 units high";
    EXPECT_GE(trace.width(), 4);
    EXPECT_LE(trace.width(), 10);
    EXPECT_TRUE(trace.fills.empty()) << "letters are single strokes";
    EXPECT_EQ(trace.end.y, 0);
    // The last letter has no glyph after it, so its step holds the gap before the year and may
    // exceed 12.
    if (i + 1 < glyphs.size()) {
      EXPECT_GE(trace.end.x, 7);
      EXPECT_LE(trace.end.x, 12);
      EXPECT_GT(trace.end.x, trace.maxX) << "the next glyph starts clear of this one";
    } else {
      EXPECT_EQ(trace.end.x - trace.maxX, 8) << "the last letter leaves 8 units before the year";
    }
  }
}

TEST(BannerLetteringTest, SpaceAddsEightUnitsAndTheFullStopIsAPaintedOutline) {
  bool sawSpace = false, sawStop = false;
  for (const banner::Glyph& glyph : banner::holderGlyphs) {
    Trace trace = follow(glyph.piece);
    if (glyph.shows == ' ') {
      sawSpace = true;
      EXPECT_FALSE(trace.drew());
      EXPECT_EQ(trace.end.x, 8);
    }
    if (glyph.shows == '.') {
      sawStop = true;
      // In the DRAW language this paints with colour 4 up to a border of colour 4, so the outline
      // has to be closed to hold the paint.
      EXPECT_NE(glyph.piece.find("p4,4"), std::string_view::npos);
      ASSERT_EQ(trace.fills.size(), 1u);
      // Closed: the strokes return to where they began, and the painted point lies strictly inside them.
      ASSERT_FALSE(trace.strokes.empty());
      EXPECT_EQ(trace.strokes.front().first.x, trace.strokes.back().second.x);
      EXPECT_EQ(trace.strokes.front().first.y, trace.strokes.back().second.y);
      // A start on the outline would already be on the border colour and paint nothing, so the
      // comparisons below are strict.
      const Point fill = trace.fills.front();
      EXPECT_GT(fill.x, trace.minX);
      EXPECT_LT(fill.x, trace.maxX);
      EXPECT_GT(fill.y, trace.minY);
      EXPECT_LT(fill.y, trace.maxY);
      EXPECT_EQ(trace.maxY, 0) << "on the baseline";
      EXPECT_LE(trace.height(), 3) << "small";
    }
  }
  // Without these flags the test would pass on a name that has neither glyph.
  EXPECT_TRUE(sawSpace);
  EXPECT_TRUE(sawStop);
}

TEST(BannerLetteringTest, MacroTurnsTheSignNameAndYearAndTurnsBack) {
  const std::string macro = banner::macro();
  const std::string head =
      "ta90"
      "c4 br3 r12e3u8h3l12g3d8f3 bu1r12e2u8h2l12g2d8f2"
      "bu2br4 r4e2u1g2l4h1u5e1r4f1d1r1u1h2l4g2d5f2 bd3br16";
  const std::string tail =
      "r1nr1u8g1 bd7br6"
      "br1r2e1u4g1l2h1u2e1r2f1g2 bd5br6"
      "br1r2e1u4g1l2h1u2e1r2f1g2 bd5br6"
      "bu1nu1f1 r2e1u3h1l2h1u2r4"
      "ta0";
  // The name must be non-empty, and the sizes are unsigned: a shorter macro would make the
  // subtraction below wrap round.
  ASSERT_GT(macro.size(), head.size() + tail.size());
  EXPECT_EQ(macro.substr(0, head.size()), head);
  EXPECT_EQ(macro.substr(macro.size() - tail.size()), tail);
  // Cuts out only the middle, since the head and tail carry the ta90 and ta0 that the next search
  // would find.
  std::string name = macro.substr(head.size(), macro.size() - head.size() - tail.size());
  EXPECT_EQ(name.find_first_of("sStT"), std::string::npos) << "no scale or angle inside: one pixel per unit";
}

}  // namespace
