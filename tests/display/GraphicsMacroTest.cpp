// The turtle macro language: moves, prefixes, scale, angle, colour and fill, failures and huge numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphicsFixture.h"

using namespace crossnumber;

namespace {

class GraphicsMacroTest : public GraphicsTest {
 protected:
  // Puts the pen at pixel (x,y) without drawing anything visible; macros then draw in colour 5.
  void penAt(int x, int y) {
    EXPECT_EQ(graphics.plotPoint(x, y, 0), Status::ok);
    EXPECT_EQ(graphics.drawMacro("C5"), Status::ok);
  }
};

PixelSet horizontal(int x1, int x2, int y) {
  PixelSet s;
  for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) s.insert({x, y});
  return s;
}
PixelSet vertical(int x, int y1, int y2) {
  PixelSet s;
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) s.insert({x, y});
  return s;
}
PixelSet joined(std::vector<PixelSet> parts) {
  PixelSet s;
  for (auto& p : parts) s.insert(p.begin(), p.end());
  return s;
}

struct MacroCase {
  const char* macro;
  PixelSet drawn;  // in colour 5, starting from the pen at (100,100)
  int penX, penY;
};

TEST_F(GraphicsMacroTest, MovesPrefixesScaleAndAngle) {
  const MacroCase cases[] = {
      {"R3", horizontal(100, 103, 100), 103, 100},
      {"U", vertical(100, 99, 100), 100, 99},  // one unit when no number is given
      {"d2 l 2", joined({vertical(100, 100, 102), horizontal(98, 100, 102)}), 98, 102},
      {"E2", {{100, 100}, {101, 99}, {102, 98}}, 102, 98},
      {"F1G1", {{100, 100}, {101, 101}, {100, 102}}, 100, 102},
      // N draws but leaves the pen; the next move starts from the same point again.
      {"NH2R1", {{100, 100}, {99, 99}, {98, 98}, {101, 100}}, 101, 100},
      // B moves without drawing, for one move only.
      {"BR5R2", horizontal(105, 107, 100), 107, 100},
      {"BNR5", horizontal(100, 105, 100), 100, 100},  // one pending prefix: the later one counts
      {"R2D2", joined({horizontal(100, 102, 100), vertical(102, 100, 102)}), 102, 102},
      {"U-3R+1", joined({vertical(100, 100, 103), horizontal(100, 101, 103)}), 101, 103},
      {"S20U24", vertical(100, -20, 100), 100, -20},  // 24 * 20 / 4 = 120 pixels
      {"S6R1", horizontal(100, 101, 100), 101, 100},  // 6/4 truncated
      {"S6L1", horizontal(99, 100, 100), 99, 100},    // truncated toward zero, not down
      {"S1R3", {{100, 100}}, 100, 100},
      {"TA90R5", vertical(100, 95, 100), 100, 95},
      {"TA90U5", horizontal(95, 100, 100), 95, 100},
      {"TA-90R5", vertical(100, 100, 105), 100, 105},
      {"TA180R2TA0R1", horizontal(98, 100, 100), 99, 100},
      {"ta360r2", horizontal(100, 102, 100), 102, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.macro);
    EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
    penAt(100, 100);
    ASSERT_EQ(graphics.drawMacro(c.macro), Status::ok);
    PixelSet clipped;
    for (auto p : c.drawn)
      if (p.second >= 0) clipped.insert(p);
    EXPECT_EQ(pixelsOf(5), clipped);
    EXPECT_EQ(graphics.penPixelX(), c.penX);
    EXPECT_EQ(graphics.penPixelY(), c.penY);
  }
}

TEST_F(GraphicsMacroTest, TurnedMovesKeepTheirFractionOnThePen) {
  penAt(100, 100);
  // 10 units at 45 degrees: 7.0710678 pixels each way, 1810/256 after rounding to 1/256.
  EXPECT_EQ(graphics.drawMacro("TA45R10"), Status::ok);
  EXPECT_EQ(graphics.penX256(), 100 * 256 + 128 + 1810);
  EXPECT_EQ(graphics.penY256(), 100 * 256 + 128 - 1810);
  EXPECT_EQ(pixel(107, 93), 5);
  EXPECT_EQ(graphics.drawMacro("R10"), Status::ok);  // angle and fraction carry over to the next call
  EXPECT_EQ(graphics.penX256(), 100 * 256 + 128 + 2 * 1810);
  EXPECT_EQ(graphics.penPixelX(), 114);
  EXPECT_EQ(graphics.penPixelY(), 86);
  EXPECT_EQ(graphics.macroAngle(), 45);
}

TEST_F(GraphicsMacroTest, ViewportChangesResetScaleAndAngle) {
  EXPECT_EQ(graphics.drawMacro("S40TA90"), Status::ok);
  EXPECT_EQ(graphics.setViewport(50, 50, 300, 300), Status::ok);
  EXPECT_EQ(graphics.drawMacro("C5R3"), Status::ok);
  EXPECT_EQ(pixelsOf(5), horizontal(175, 178, 175));
}

TEST_F(GraphicsMacroTest, APendingPrefixDoesNotOutliveItsCall) {
  penAt(100, 100);
  EXPECT_EQ(graphics.drawMacro("B"), Status::ok);
  EXPECT_EQ(graphics.drawMacro("R3"), Status::ok);
  EXPECT_EQ(pixelsOf(5), horizontal(100, 103, 100));
}

TEST_F(GraphicsMacroTest, ColorAndFillCommands) {
  penAt(100, 100);
  ASSERT_EQ(graphics.drawMacro("C20NU3C4R10D10L10U10BF2P3,4"), Status::ok);
  EXPECT_EQ(pixel(100, 98), 15);
  EXPECT_EQ(pixel(105, 105), 3);
  EXPECT_EQ(pixel(109, 109), 3);
  EXPECT_EQ(pixel(111, 105), 0);
  EXPECT_EQ(graphics.drawColor(), 3);
  EXPECT_EQ(graphics.penPixelX(), 102);  // the fill leaves the pen where it was
  EXPECT_EQ(graphics.penY256(), 102 * 256 + 128);
}

TEST_F(GraphicsMacroTest, MacrosStartFromTheWorldPenButNeverMoveIt) {
  EXPECT_EQ(graphics.setViewport(0, 0, 200, 200), Status::ok);
  EXPECT_EQ(graphics.setWorldWindow(0, 0, 20, 20), Status::ok);
  EXPECT_EQ(graphics.drawLine(0, 0, 10, 10, 4, LineKind::boxOutline), Status::ok);
  EXPECT_EQ(graphics.plotPoint(5, 5, 4), Status::ok);  // pen at pixel (50,50)
  EXPECT_EQ(graphics.drawMacro("C6R10"), Status::ok);
  EXPECT_EQ(pixel(60, 50), 6);
  EXPECT_EQ(graphics.floodFillFromPen(0.5f, 0.5f, 2, 4), Status::ok);  // world (5.5,5.5), not the macro's end point
  EXPECT_EQ(graphics.penPixelX(), 55);
  EXPECT_EQ(graphics.penPixelY(), 55);
}

class GraphicsMacroFailureTest : public GraphicsMacroTest {
 protected:
  void SetUp() override {
    GraphicsMacroTest::SetUp();
    services.failures.install();
  }
};

TEST_F(GraphicsMacroFailureTest, AMacroStopsAtItsFirstFaultAndKeepsWhatItDrew) {
  const char* const tails[] = {"X",  ";",  "M5,5", "C",  "CR", "S",    "S0",  "S256", "S-4", "TA361", "TA-361",
                               "T5", "TR", "P",    "P ", "P3", "P3;4", "P,4", "P3,",  "-",   "+R"};
  for (const char* tail : tails) {
    SCOPED_TRACE(tail);
    EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
    penAt(100, 100);
    // The part after the fault must not run.
    EXPECT_EQ(graphics.drawMacro(std::string("S8TA0R1") + tail + "R5"), Status::failed);
    EXPECT_EQ(pixelsOf(5), horizontal(100, 102, 100));
    EXPECT_EQ(graphics.penPixelX(), 102);
    EXPECT_EQ(graphics.macroScale(), 8);
    EXPECT_EQ(graphics.macroAngle(), 0);
    EXPECT_EQ(graphics.drawColor(), 5);
  }
}

TEST_F(GraphicsMacroTest, HugeNumbersNeitherOverflowNorLeakOutOfTheViewport) {
  const char* macros[] = {"R99999999", "S255TA-360R32767", "TA37L2147483648", "D-9223372036854775809"};
  EXPECT_EQ(graphics.setViewport(200, 200, 299, 299), Status::ok);
  for (const char* m : macros) {
    SCOPED_TRACE(m);
    EXPECT_EQ(graphics.drawMacro(m), Status::ok);
  }
  EXPECT_TRUE(blankOutside(200, 200, 299, 299));
}

TEST_F(GraphicsMacroTest, FortyDigitMovesSaturateAndThePenStaysBounded) {
  const std::string forty(40, '9');
  EXPECT_EQ(graphics.setViewport(200, 200, 299, 299), Status::ok);
  services.failures.install();
  ASSERT_EQ(graphics.drawMacro("S255TA30R" + forty + "U" + forty), Status::ok);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(graphics.drawMacro("S255R" + forty + "E" + forty), Status::ok);
  EXPECT_GT(graphics.penX256(), 0);
  EXPECT_LE(graphics.penX256(), int64_t{1} << 48);
  EXPECT_GE(graphics.penY256(), -(int64_t{1} << 48));
  EXPECT_EQ(graphics.drawMacro("TA" + forty), Status::failed);
  EXPECT_EQ(graphics.drawMacro("S" + forty), Status::failed);
  // Back from far away: the stroke to the viewport centre still crosses it.
  EXPECT_EQ(graphics.setViewport(200, 200, 299, 299), Status::ok);
  EXPECT_EQ(graphics.drawMacro("C7R99999999"), Status::ok);
  EXPECT_EQ(pixelsOf(7), horizontal(250, 299, 250));
  EXPECT_TRUE(blankOutside(200, 200, 299, 299));
}

}  // namespace
