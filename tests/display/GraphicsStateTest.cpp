// Mode selection, viewports, the world window mapping, clearing, points and the failures of these.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "support/PixelChecks.h"

using namespace crossnumber;

namespace {

// The viewport, macro settings and cursor are moved off their defaults first, so each check below
// can only pass if selecting the mode resets them.
TEST_F(GraphicsTest, ModeTwelveStartsWithTheWholeDisplayAndThePenInTheMiddle) {
  EXPECT_EQ(graphics.setViewport(10, 10, 100, 100, 3, 4), Status::ok);
  EXPECT_EQ(graphics.drawMacro("S8TA45"), Status::ok);
  services.memory.cursorRow = 7;
  EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
  // A rectangle from 0 to -1 holds no pixel, so here "outside" means the whole display.
  EXPECT_TRUE(blankOutside(0, 0, -1, -1));
  EXPECT_EQ(graphics.foregroundColor(), 15);
  EXPECT_EQ(graphics.drawColor(), 15);
  EXPECT_FALSE(graphics.viewport().active);
  EXPECT_EQ(graphics.viewport().x2, 639);
  EXPECT_EQ(graphics.viewport().y2, 479);
  EXPECT_FALSE(graphics.worldWindow().on);
  // Scale 0 means no scale is set: a macro then moves one pixel per unit. It can't be reached with
  // S, because "S0" is refused.
  EXPECT_EQ(graphics.macroScale(), 0);
  EXPECT_EQ(graphics.macroAngle(), 0);
  // The pen is kept in 1/256 pixel, and the added 128 puts it in the middle of its pixel. 320 is
  // half of the 640 columns.
  EXPECT_EQ(graphics.penX256(), 320 * 256 + 128);
  EXPECT_EQ(graphics.penY256(), 240 * 256 + 128);
  EXPECT_EQ(services.memory.cursorRow, 1);
}

// The fill covers 20-100 by 10-60 inclusive. The frame is one pixel wide and lies just outside it,
// on columns 19 and 101 and rows 9 and 61, so the viewport loses no pixels to its border.
TEST_F(GraphicsTest, SetViewportFillsThenFramesOutsideAndMovesOriginAndPen) {
  EXPECT_EQ(graphics.drawMacro("S12TA30"), Status::ok);
  ASSERT_EQ(graphics.setViewport(100, 60, 20, 10, 2, 5), Status::ok);  // corners in any order
  const auto& v = graphics.viewport();
  EXPECT_TRUE(v.active);
  EXPECT_EQ(v.x1, 20);
  EXPECT_EQ(v.y1, 10);
  EXPECT_EQ(v.x2, 100);
  EXPECT_EQ(v.y2, 60);
  EXPECT_EQ(pixel(20, 10), 2);
  EXPECT_EQ(pixel(100, 60), 2);
  EXPECT_EQ(pixel(19, 9), 5);
  EXPECT_EQ(pixel(101, 61), 5);
  EXPECT_EQ(pixel(60, 61), 5);
  // Column 102 is one past the frame, which shows that the frame is a single pixel thick.
  EXPECT_EQ(pixel(102, 61), 0);
  EXPECT_EQ(graphics.drawColor(), 5);  // the border came last
  EXPECT_EQ(graphics.macroScale(), 0);
  EXPECT_EQ(graphics.macroAngle(), 0);
  // (x2 - x1 + 1) div 2 from the top-left corner: 20 + 40, 10 + 25.
  EXPECT_EQ(graphics.penPixelX(), 60);
  EXPECT_EQ(graphics.penPixelY(), 35);
  // The low eight bits are the fraction of a pixel, and 128 is its middle.
  EXPECT_EQ(graphics.penX256() & 255, 128);

  EXPECT_EQ(graphics.plotPoint(0, 0, 9), Status::ok);  // coordinates are now relative to (20,10)
  EXPECT_EQ(pixel(20, 10), 9);
}

// The border wins over the fill, and the fill over the colour already in force. With neither
// given, the 15 from the mode selection stays. A fill of 20 is held to 15.
TEST_F(GraphicsTest, ViewportDrawColorIsTheLastColorGiven) {
  struct Case {
    std::optional<int> fill, border;
    int expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 15}, {6, std::nullopt, 6}, {std::nullopt, 3, 3}, {6, 3, 3}, {20, std::nullopt, 15}};
  for (const auto& c : cases) {
    // Selecting the mode again puts the draw colour back to 15, so no case inherits the colour of
    // the one before.
    EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(graphics.setViewport(5, 5, 50, 50, c.fill, c.border), Status::ok);
    EXPECT_EQ(graphics.drawColor(), c.expected);
  }
}

// The frame would lie on columns -1 and 640 and rows -1 and 56. Only row 56 is on the display, so
// that is the one side drawn.
TEST_F(GraphicsTest, ViewportBorderAtTheDisplayEdgeIsClippedToTheDisplay) {
  ASSERT_EQ(graphics.setViewport(0, 0, 639, 55, 15, 4), Status::ok);
  EXPECT_EQ(pixel(0, 0), 15);
  EXPECT_EQ(pixel(639, 55), 15);
  EXPECT_EQ(pixel(0, 56), 4);
  EXPECT_EQ(pixel(639, 56), 4);
  EXPECT_EQ(pixel(320, 57), 0);
}

// Coordinates count from the viewport corner (100,100). The box therefore spans 50 to 400 in
// absolute pixels and overlaps the viewport on all sides, and the line at y 20 lands on row 120.
TEST_F(GraphicsTest, EveryPixelIsClippedToTheViewport) {
  EXPECT_EQ(graphics.setViewport(100, 100, 199, 149), Status::ok);
  EXPECT_EQ(graphics.drawLine(-50, -50, 300, 300, 7, LineKind::boxFill), Status::ok);
  EXPECT_EQ(graphics.drawLine(-500, 20, 900, 20, 8), Status::ok);
  // This point falls at absolute (250,110), right of the viewport, so nothing is drawn, but the
  // pen still goes there. The macro then starts outside, and its L900 stroke crosses the viewport
  // on row 140.
  EXPECT_EQ(graphics.plotPoint(150, 10, 9), Status::ok);
  EXPECT_EQ(graphics.drawMacro("C6R400D30L900"), Status::ok);
  EXPECT_TRUE(blankOutside(100, 100, 199, 149));
  EXPECT_EQ(pixel(100, 100), 7);
  EXPECT_EQ(pixel(199, 149), 7);
  // Row 120 was drawn after the box fill and is not touched by the macro, so it keeps colour 8.
  EXPECT_EQ(pixel(100, 120), 8);
}

// The pen must go to the display centre (320,240), not stay at the old viewport's centre
// (150,150), and the point at (3,4) shows that the origin is back at the corner.
TEST_F(GraphicsTest, ResetViewportRestoresTheWholeDisplay) {
  EXPECT_EQ(graphics.setViewport(100, 100, 200, 200), Status::ok);
  EXPECT_EQ(graphics.drawMacro("S8TA90"), Status::ok);
  ASSERT_EQ(graphics.resetViewport(), Status::ok);
  EXPECT_FALSE(graphics.viewport().active);
  EXPECT_EQ(graphics.viewport().x1, 0);
  EXPECT_EQ(graphics.macroScale(), 0);
  EXPECT_EQ(graphics.macroAngle(), 0);
  EXPECT_EQ(graphics.penPixelX(), 320);
  EXPECT_EQ(graphics.penPixelY(), 240);
  EXPECT_EQ(graphics.plotPoint(3, 4, 2), Status::ok);
  EXPECT_EQ(pixel(3, 4), 2);
}

TEST_F(GraphicsTest, ClearViewportBlanksOnlyTheViewport) {
  // The pixels are written straight into display memory, so blanked pixels (0) can be told from
  // untouched ones (6).
  services.memory.pixels.fill(6);
  EXPECT_EQ(graphics.setViewport(10, 20, 29, 39), Status::ok);
  EXPECT_EQ(services.text.setTextColor(12), Status::ok);
  EXPECT_EQ(graphics.drawMacro("S9C3"), Status::ok);
  ASSERT_EQ(graphics.clearViewport(), Status::ok);
  EXPECT_EQ(pixel(10, 20), 0);
  EXPECT_EQ(pixel(29, 39), 0);
  EXPECT_EQ(pixel(9, 20), 6);
  EXPECT_EQ(pixel(30, 39), 6);
  // Clearing takes the draw colour from the text colour 12 and drops the 3 chosen by the macro.
  EXPECT_EQ(graphics.drawColor(), 12);
  EXPECT_EQ(graphics.macroScale(), 0);
  // The viewport is 20 pixels each way, so the pen returns to 10 + 10 and 20 + 10.
  EXPECT_EQ(graphics.penPixelX(), 20);
  EXPECT_EQ(graphics.penPixelY(), 30);
}

TEST_F(GraphicsTest, ClearScreenWithoutViewportBlanksAllAndHomesTheTextCursor) {
  services.memory.pixels.fill(6);
  EXPECT_EQ(services.text.locate(12, 40), Status::ok);
  EXPECT_EQ(services.text.setTextColor(11), Status::ok);
  EXPECT_EQ(graphics.plotPoint(5, 5, 2), Status::ok);
  ASSERT_EQ(graphics.clearScreen(), Status::ok);
  EXPECT_TRUE(blankOutside(0, 0, -1, -1));
  EXPECT_EQ(services.memory.cursorRow, 1);
  EXPECT_EQ(services.memory.cursorColumn, 1);
  EXPECT_EQ(graphics.drawColor(), 11);
  EXPECT_EQ(graphics.penPixelX(), 320);
  EXPECT_EQ(graphics.penPixelY(), 240);
}

// With a viewport active, pixels outside it keep their 6 and the text cursor stays on row 12
// instead of going home.
TEST_F(GraphicsTest, ClearScreenWithAViewportActsOnTheViewport) {
  services.memory.pixels.fill(6);
  EXPECT_EQ(services.text.locate(12, 40), Status::ok);
  EXPECT_EQ(graphics.setViewport(10, 20, 29, 39), Status::ok);
  EXPECT_EQ(graphics.clearScreen(), Status::ok);
  EXPECT_EQ(pixel(10, 20), 0);
  EXPECT_EQ(pixel(0, 0), 6);
  EXPECT_EQ(services.memory.cursorRow, 12);
}

TEST_F(GraphicsTest, PlotPointWithoutColorUsesTheTextColorAndLeavesItForMacros) {
  // A background of 9 makes drawing in black visible.
  services.memory.pixels.fill(9);
  EXPECT_EQ(services.text.setTextColor(0), Status::ok);
  EXPECT_EQ(graphics.plotPoint(30, 40), Status::ok);
  EXPECT_EQ(pixel(30, 40), 0);
  EXPECT_EQ(graphics.drawColor(), 0);
  EXPECT_EQ(graphics.drawMacro("R3"), Status::ok);
  EXPECT_EQ(pixel(33, 40), 0);
  // R3 from column 30 ends on column 33, so column 34 still shows the background.
  EXPECT_EQ(pixel(34, 40), 9);
}

// Too large a colour is held to 15 and does not wrap round: modulo 16, 99 would give 3 and 16
// would give 0.
TEST_F(GraphicsTest, ColorsAboveFifteenAreFifteen) {
  EXPECT_EQ(graphics.plotPoint(1, 1, 99), Status::ok);
  EXPECT_EQ(pixel(1, 1), 15);
  EXPECT_EQ(graphics.drawLine(0, 5, 9, 5, 16), Status::ok);
  EXPECT_EQ(pixel(9, 5), 15);
  EXPECT_EQ(graphics.drawColor(), 15);
}

// From the corner (100,100), 2.5 goes to 2 and 3.5 to 4, giving 102 and 104. -0.5 goes to 0 and
// -1.5 to -2, giving 100 and 98. The pen may thus stand outside the viewport.
TEST_F(GraphicsTest, RealCoordinatesRoundHalvesToEven) {
  EXPECT_EQ(graphics.setViewport(100, 100, 300, 300), Status::ok);
  struct Case {
    float x, y;
    int px, py;
  };
  const Case cases[] = {{2.5f, 3.5f, 102, 104}, {1.4f, 1.6f, 101, 102}, {-0.5f, -1.5f, 100, 98}};
  for (const auto& c : cases) {
    EXPECT_EQ(graphics.plotPoint(c.x, c.y, 1), Status::ok);
    EXPECT_EQ(graphics.penPixelX(), c.px) << c.x;
    EXPECT_EQ(graphics.penPixelY(), c.py) << c.y;
  }
}

// The viewport corners come first, in pixels, then the world corners, then a point in world units
// and the absolute pixel it must reach.
struct WorldCase {
  int vx1, vy1, vx2, vy2;
  float wx1, wy1, wx2, wy2;
  float x, y;
  int px, py;
};

// The scale is the distance between the viewport edges over the world width, not the pixel count.
// In the first case 225 / 45 = 5, so x 24.5 gives 122.5, rounded to 122, and 216 + 122 = 338. In
// the second, 107.5 rounds to 108, giving 324. For the 56-pixel band, 460 * 55 / 479 = 52.8 gives
// row 53.
TEST_F(GraphicsTest, WorldCoordinatesMapOntoTheViewportWithHalvesToEven) {
  const WorldCase cases[] = {
      // A drawing 45 x 31 units wide over a viewport of 226 x 127 pixels: 5 pixels a unit across.
      {216, 313, 441, 439, 0, 0, 45, 31, 24.5f, 7, 338, 341},
      {216, 313, 441, 439, 0, 0, 45, 31, 21.5f, 7, 324, 341},
      {216, 313, 441, 439, 0, 0, 45, 31, 22.25f, 21, 327, 398},
      {216, 313, 441, 439, 0, 0, 45, 31, 23.25f, 31, 332, 439},
      // A full-screen world squeezed into a band 56 pixels high.
      {0, 0, 639, 55, 0, 0, 639, 479, 0, 460, 0, 53},
      {0, 0, 639, 55, 0, 0, 639, 479, 0, 370, 0, 42},
      {0, 0, 639, 55, 0, 0, 639, 479, 0, 380, 0, 44},
      {0, 0, 639, 55, 0, 0, 639, 479, 639, 472, 639, 54},
      // Corners given in reverse are sorted; world edges fall on the viewport edges.
      {10, 20, 110, 70, 4, 8, -4, -8, -4, -8, 10, 20},
      {10, 20, 110, 70, 4, 8, -4, -8, 4, 8, 110, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // Selecting the mode turns off the world window of the previous case before the new viewport
    // is set.
    EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(graphics.setViewport(c.vx1, c.vy1, c.vx2, c.vy2), Status::ok);
    ASSERT_EQ(graphics.setWorldWindow(c.wx1, c.wy1, c.wx2, c.wy2), Status::ok);
    EXPECT_EQ(graphics.plotPoint(c.x, c.y, 14), Status::ok);
    EXPECT_EQ(pixel(c.px, c.py), 14);
    EXPECT_EQ(graphics.penPixelX(), c.px);
    EXPECT_EQ(graphics.penPixelY(), c.py);
  }
}

// The same world of 10 by 10 units is stretched over the new viewport: 200 + 5 * 200 / 10 = 300
// across and 200 + 5 * 100 / 10 = 250 down.
TEST_F(GraphicsTest, WorldWindowFollowsANewViewportAndCanBeTurnedOff) {
  EXPECT_EQ(graphics.setViewport(0, 0, 100, 100), Status::ok);
  EXPECT_EQ(graphics.setWorldWindow(0, 0, 10, 10), Status::ok);
  EXPECT_EQ(graphics.setViewport(200, 200, 400, 300), Status::ok);
  EXPECT_EQ(graphics.plotPoint(5, 5, 3), Status::ok);
  EXPECT_EQ(graphics.penPixelX(), 300);
  EXPECT_EQ(graphics.penPixelY(), 250);
  ASSERT_EQ(graphics.resetWorldWindow(), Status::ok);
  EXPECT_EQ(graphics.plotPoint(5, 5, 3), Status::ok);
  // Without a world window, 5 is a pixel offset from the viewport corner again: 200 + 5.
  EXPECT_EQ(graphics.penPixelX(), 205);
}

TEST_F(GraphicsTest, FillOffsetsAreAddedToTheWorldPen) {
  EXPECT_EQ(graphics.setViewport(0, 0, 200, 200), Status::ok);
  EXPECT_EQ(graphics.setWorldWindow(0, 0, 20, 20), Status::ok);
  EXPECT_EQ(graphics.drawLine(0, 0, 10, 10, 4, LineKind::boxOutline),
            Status::ok);                                           // pen at world (10,10), pixel (100,100)
  // Colour 2 spreads until it meets the outline in colour 4, and the pen moves to the starting
  // point of the fill.
  EXPECT_EQ(graphics.floodFillFromPen(-5, -5, 2, 4), Status::ok);  // world (5,5): inside the box
  EXPECT_EQ(graphics.penPixelX(), 50);
  EXPECT_EQ(graphics.penPixelY(), 50);
  EXPECT_EQ(pixel(1, 1), 2);
  EXPECT_EQ(pixel(99, 99), 2);
  EXPECT_EQ(pixel(101, 101), 0);
}

// One pixel is 10 world units here, so the pen at pixel 50 becomes world 500. Were it left at 50
// as a world coordinate, a fill with offset 0 would start at pixel 5.
TEST_F(GraphicsTest, SettingTheWorldWindowMapsThePenIntoWorldUnits) {
  EXPECT_EQ(graphics.setViewport(0, 0, 100, 100), Status::ok);  // pen at the centre pixel (50,50)
  EXPECT_EQ(graphics.setWorldWindow(0, 0, 1000, 1000), Status::ok);
  EXPECT_EQ(graphics.floodFillFromPen(0, 0, 3, 15), Status::ok);
  EXPECT_EQ(graphics.penPixelX(), 50);
  EXPECT_EQ(graphics.penPixelY(), 50);
}

TEST_F(GraphicsTest, ARestoredStateDrawsAsTheStateItWasSavedFrom) {
  // Every part of the state away from where mode 12 leaves it: viewport, world window, both colours,
  // macro scale and angle, and a pen with a fraction from a turned move.
  EXPECT_EQ(graphics.setViewport(40, 30, 400, 300, std::nullopt, 4), Status::ok);
  EXPECT_EQ(graphics.setWorldWindow(-10, -10, 10, 10), Status::ok);
  EXPECT_EQ(services.text.setTextColor(12), Status::ok);
  EXPECT_EQ(graphics.drawMacro("C5 S6 TA30 R3"), Status::ok);
  const GraphicsState saved = graphics.state();
  const DisplayMemory savedMemory = services.memory;
  // The macro depends on the pen, scale, angle and draw colour. The point, given without a colour,
  // depends on the viewport, world window and text colour. A part that was not restored would
  // change the picture.
  auto drawOn = [&] {
    EXPECT_EQ(graphics.drawMacro("R900 U25 NE9 H3"), Status::ok);  // the stroke leaves the viewport
    EXPECT_EQ(graphics.plotPoint(2.5f, -3.0f), Status::ok);
  };
  drawOn();
  const auto expected = services.memory.pixels;

  // Selecting the mode clears the display and resets the state, so both the memory and the saved
  // state must be put back after it.
  EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
  services.memory = savedMemory;
  graphics.restoreState(saved);
  drawOn();
  EXPECT_TRUE(samePicture(services.memory.pixels, expected));
  EXPECT_EQ(graphics.foregroundColor(), 12);
  // The macro draws in the restored 5, but the point without a colour then leaves the text colour
  // 12 as the draw colour.
  EXPECT_EQ(graphics.drawColor(), 12);
}

// Each failing operation, with what it must leave behind.
struct FailureCase {
  std::string name;
  // The status comes back to the test, so the same type also serves for operations expected to
  // succeed.
  std::function<Status(GraphicsServices&)> call;
};

class GraphicsFailureTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // With the policy installed, a failure comes back as Status::failed and the test can go on to
    // look at what was left behind.
    services.failures.install();
  }
};

TEST_F(GraphicsFailureTest, EveryDrawingOperationFailsInTextMode) {
  const std::vector<FailureCase> cases = {
      {"setViewport", [](auto& g) { return g.setViewport(1, 1, 9, 9, 2, 3); }},
      {"resetViewport", [](auto& g) { return g.resetViewport(); }},
      {"setWorldWindow", [](auto& g) { return g.setWorldWindow(0, 0, 1, 1); }},
      {"resetWorldWindow", [](auto& g) { return g.resetWorldWindow(); }},
      {"clearViewport", [](auto& g) { return g.clearViewport(); }},
      {"clearScreen", [](auto& g) { return g.clearScreen(); }},
      {"plotPoint", [](auto& g) { return g.plotPoint(1, 1, 3); }},
      {"drawLine", [](auto& g) { return g.drawLine(1, 1, 9, 9, 3, LineKind::boxFill); }},
      {"floodFill", [](auto& g) { return g.floodFill(1, 1, 3, 4); }},
      {"floodFillFromPen", [](auto& g) { return g.floodFillFromPen(0, 0, 3, 4); }},
      {"drawMacro", [](auto& g) { return g.drawMacro("C3R5"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(graphics.setScreenMode(0), Status::ok);
    // The cursor is put off its home row because clearScreen would otherwise send it to row 1
    // unnoticed. The picture and version are recorded after this, so only the call under test can
    // change them.
    services.memory.cursorRow = 5;
    const auto before = services.memory.pixels;
    const uint64_t version = services.memory.version;
    EXPECT_EQ(c.call(graphics), Status::failed);
    EXPECT_EQ(services.memory.version, version);
    EXPECT_TRUE(samePicture(services.memory.pixels, before));
    EXPECT_EQ(services.memory.cursorRow, 5);
    // Most calls pass colour 3, so a draw colour of 15 shows that they were refused before taking
    // it.
    EXPECT_EQ(graphics.drawColor(), 15);
  }
  EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
}

// The first two cases have no width or no height. The others pass the display edge by one pixel:
// -1, 640 and 480.
TEST_F(GraphicsFailureTest, BadViewportsAreRefusedAndChangeNothing) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{10, 10, 10, 50}, {10, 10, 50, 10},  {-1, 10, 50, 50},
                        {10, -1, 50, 50}, {10, 10, 640, 50}, {10, 10, 50, 480}};
  EXPECT_EQ(graphics.setViewport(100, 100, 200, 200), Status::ok);
  EXPECT_EQ(graphics.drawMacro("S8TA90C4"), Status::ok);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + "-" + std::to_string(c.x2) + "," +
                 std::to_string(c.y2));
    const uint64_t version = services.memory.version;
    // The colours 2 and 3 would show on the display or in the draw colour if a refused call were
    // partly carried out.
    EXPECT_EQ(graphics.setViewport(c.x1, c.y1, c.x2, c.y2, 2, 3), Status::failed);
    EXPECT_EQ(services.memory.version, version);
    EXPECT_EQ(graphics.viewport().x1, 100);
    EXPECT_EQ(graphics.viewport().x2, 200);
    EXPECT_EQ(graphics.macroScale(), 8);
    EXPECT_EQ(graphics.drawColor(), 4);
  }
  EXPECT_TRUE(blankOutside(0, 0, -1, -1));
}

// Two equal x or two equal y corners leave no span to scale by, and the earlier window stays in
// force.
TEST_F(GraphicsFailureTest, AFlatWorldWindowIsRefused) {
  EXPECT_EQ(graphics.setWorldWindow(0, 0, 10, 10), Status::ok);
  EXPECT_EQ(graphics.setWorldWindow(3, 0, 3, 10), Status::failed);
  EXPECT_EQ(graphics.setWorldWindow(0, 7, 10, 7), Status::failed);
  EXPECT_EQ(graphics.worldWindow().x2, 10);
  EXPECT_EQ(graphics.worldWindow().y2, 10);
}

// This uses the plain fixture on purpose, since the failure fixture installs the policy in its
// SetUp.
TEST_F(GraphicsTest, FailuresBeforeThePolicyIsInstalledEndTheRun) {
  EXPECT_THROW(leaveToPolicy(graphics.setViewport(5, 5, 5, 9)), FatalDisplayError);
  EXPECT_THROW(leaveToPolicy(graphics.drawMacro("X")), FatalDisplayError);
}

// The version goes up by one for a whole operation, however many strokes it makes: the macro draws
// four sides and still counts once.
TEST_F(GraphicsTest, EachDrawingOperationShowsItsResultOnce) {
  const std::vector<FailureCase> cases = {
      {"plotPoint", [](auto& g) { return g.plotPoint(1, 1, 3); }},
      {"drawLine", [](auto& g) { return g.drawLine(1, 1, 9, 9, 3); }},
      {"floodFill", [](auto& g) { return g.floodFill(1, 1, 3, 4); }},
      {"drawMacro", [](auto& g) { return g.drawMacro("C3R5D5L5U5"); }},
      {"clearScreen", [](auto& g) { return g.clearScreen(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t version = services.memory.version;
    EXPECT_EQ(c.call(graphics), Status::ok);
    EXPECT_EQ(services.memory.version, version + 1);
  }
}

}  // namespace
