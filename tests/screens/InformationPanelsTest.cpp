// The three panels on the grey backdrop: their text cells, their frames and boxes at absolute pixels,
// what they leave untouched and the colour state they leave behind.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/InformationPanels.h"
#include "screens/Publisher.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

// Colour number of the grey the fixture lays down, so a pixel that still reads 7 is taken as one
// the panel left alone.
constexpr int backdrop = 7;

// The panels' frames are compared in absolute pixels, although the viewport in force starts at row
// 56. With 8 by 16 cells, text row r begins at y = (r - 1) * 16 and column c at x = (c - 1) * 8.
struct Rect {
  int x1, y1, x2, y2;  // absolute pixels, inclusive
  bool onOutline(int x, int y) const {
    // The range test keeps the edge comparisons from matching along the edges' extensions:
    // (17,100) has the x of the left edge of {17,318,273,432} but lies far above it.
    bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
    return inside && (x == x1 || x == x2 || y == y1 || y == y2);
  }
};

// The screen as the panels find it: graphics mode, the policy installed, the grey backdrop under the
// header, the puzzle viewport in force.
class InformationPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    services.failures.install();
    // Written straight into display memory, so these coordinates are absolute and no drawing state
    // changes. Rows 0 to 58 are not filled and stay as the mode change left them.
    for (int y = 59; y < 480; ++y)
      for (int x = 0; x < 640; ++x) memory().pixel(x, y) = backdrop;
    // Set after the fill, as the last step, because each panel is drawn with this viewport already
    // active.
    EXPECT_EQ(services.graphics.setViewport(0, 56, 639, 479), Status::ok);
  }
  DisplayMemory& memory() { return services.memory; }

  // Checks the four edges only, not the inside. A failed ASSERT ends this helper but not the test
  // that called it, so the later checks still run.
  void expectOutline(const Rect& rect, int colour) {
    for (int x = rect.x1; x <= rect.x2; ++x) {
      ASSERT_TRUE(pixelIs(memory(), x, rect.y1, colour)) << x << "," << rect.y1;
      ASSERT_TRUE(pixelIs(memory(), x, rect.y2, colour)) << x << "," << rect.y2;
    }
    for (int y = rect.y1; y <= rect.y2; ++y) {
      ASSERT_TRUE(pixelIs(memory(), rect.x1, y, colour)) << rect.x1 << "," << y;
      ASSERT_TRUE(pixelIs(memory(), rect.x2, y, colour)) << rect.x2 << "," << y;
    }
  }

  // Must stay declared before services, which is constructed from it; members are initialised in
  // declaration order.
  HeadlessPlatform platform;
  Services services{platform};
};

// One run of text in a single colour, starting at a 1-based row and column. A screen row with two
// colours needs two entries, as row 26 does: "  Totals" fills columns 3 to 10 and the rest starts
// at 11.
struct TextLine {
  int row;
  int column;
  std::string text;
  int colour;
};

// --- Instruction panel -------------------------------------------------------------------------------

const Rect instructionOuter{17, 318, 273, 432};
// The text block, rows 21 to 27 and columns 3 to 34, covers x 16 to 271 and y 320 to 431. The two
// outlines therefore cross it at x 17 and 18 and at y 431, while their top and right edges lie
// just outside it.
const Rect instructionInner{18, 319, 272, 431};

TEST_F(InformationPanelsTest, InstructionPanelPrintsTheRulesInWhiteWithTotalsInCyan) {
  drawInstructionPanel(services);
  const std::vector<TextLine> lines = {
      {21, 3, "  Hidden numbers \xB0 are 1 to 9.  ", 15}, {22, 3, "      There are no Zeros.       ", 15},
      {23, 3, "    Each number appears ONCE    ", 15},    {24, 3, "    in its respective row and   ", 15},
      {25, 3, "    column.                     ", 15},    {26, 3, "  Totals", 11},
      {26, 11, " are on the right and   ", 15},           {27, 3, "  underneath.                   ", 15},
  };
  // The frame is drawn over the cells' edge pixels on purpose.
  auto onFrame = [](int x, int y) { return instructionOuter.onOutline(x, y) || instructionInner.onOutline(x, y); };
  for (const TextLine& line : lines)
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      int column = line.column + static_cast<int>(i);
      // The cast matters for codes above 127: where char is signed, 0xB0 would otherwise arrive as
      // -80 instead of 176.
      EXPECT_TRUE(cellShowsExcept(memory(), line.row, column, static_cast<uint8_t>(line.text[i]), line.colour, onFrame))
          << "row " << line.row << " column " << column;
    }
  EXPECT_TRUE(cellShows(memory(), 21, 20, 0xB0, 15)) << "the shade block stands in column 20";
}

TEST_F(InformationPanelsTest, InstructionPanelFrameIsTwoRedOutlinesAroundTheTextBlock) {
  drawInstructionPanel(services);
  expectOutline(instructionOuter, 4);
  expectOutline(instructionInner, 4);
  // Just outside the outer outline the backdrop shows; the block's first pixel column is text (black).
  for (int y = 317; y <= 433; ++y) EXPECT_TRUE(pixelIs(memory(), 274, y, backdrop)) << y;
  for (int x = 16; x <= 274; ++x) {
    EXPECT_TRUE(pixelIs(memory(), x, 317, backdrop)) << x;
    EXPECT_TRUE(pixelIs(memory(), x, 433, backdrop)) << x;
  }
  // Column 3 starts at x 16, one pixel left of the outer outline, so a strip of the cells' black
  // background remains visible there.
  for (int y = 320; y <= 430; ++y) EXPECT_TRUE(pixelIs(memory(), 16, y, 0)) << y;
  EXPECT_TRUE(pixelIs(memory(), 16, 318, backdrop));
  // Text colour and draw colour are separate state: the text ends in white after the cyan word,
  // and the frame leaves red.
  EXPECT_EQ(services.graphics.foregroundColor(), 15);
  EXPECT_EQ(services.graphics.drawColor(), 4);
}

// --- Key legend --------------------------------------------------------------------------------------

TEST_F(InformationPanelsTest, KeyLegendShowsKeysInYellowAndWordsInGreen) {
  drawKeyLegend(services);
  // Row 29 as it reads, with Y for yellow and G for green cells; blanks show black whatever the colour.
  const std::string row = std::string("  \x1B\x18\x19\x1A") + " To Move Cursor \xDB" + " " + "Spacebar" +
                          " To Blank \xDB" + " " + "Q" + " To Quit \xDB" + " " + "/" + " Or " + "?" +
                          " To See Solution ";
  // One letter per cell, in step with the row string. The arrows take columns 3 to 6, "Spacebar"
  // 25 to 32, and Q, / and ? columns 45, 57 and 62.
  const std::string colours = std::string("GYYYYY") + std::string(17, 'G') + "G" + std::string(8, 'Y') +
                              std::string(11, 'G') + "G" + "Y" + std::string(10, 'G') + "G" + "Y" +
                              std::string(4, 'G') + "Y" + std::string(17, 'G');
  // Both lengths are asserted first because the loop indexes the two strings together; a
  // miscounted piece would shift every later cell.
  ASSERT_EQ(row.size(), 79u);
  ASSERT_EQ(colours.size(), 79u);
  for (int column = 1; column <= 79; ++column) {
    int colour = colours[column - 1] == 'Y' ? 14 : 2;
    EXPECT_TRUE(cellShows(memory(), 29, column, static_cast<uint8_t>(row[column - 1]), colour)) << "column " << column;
  }
  EXPECT_EQ(services.graphics.foregroundColor(), 2);
}

TEST_F(InformationPanelsTest, KeyLegendLeavesColumn80AndRow30OnTheBackdropAndScrollsNothing) {
  drawKeyLegend(services);
  // Row 29 covers y 448 to 463 and row 30 y 464 to 479; column 80 covers x 632 to 639.
  for (int y = 448; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool column80 = x >= 632;
      bool row30 = y >= 464;
      if (column80 || row30) {
        ASSERT_TRUE(pixelIs(memory(), x, y, backdrop)) << x << "," << y;
      }
    }
  // A scroll would have moved the legend up a row and blackened row 29.
  for (int y = 432; y < 448; ++y) ASSERT_TRUE(pixelIs(memory(), 300, y, backdrop)) << y;
  // The 79 characters end one cell short of the right edge, so the cursor rests in column 80
  // instead of moving to another row.
  EXPECT_EQ(services.text.cursorRow(), 29);
  EXPECT_EQ(services.text.cursorColumn(), 80);
}

// --- Advertisement panel -----------------------------------------------------------------------------

const Rect advertOuter{344, 80, 576, 416};
// The text block, rows 6 to 26 and columns 44 to 72, covers x 344 to 575 and y 80 to 415. Only the
// outer outline's right and bottom edges, x 576 and y 416, fall outside it.
const Rect advertInner{345, 81, 575, 415};

TEST_F(InformationPanelsTest, AdvertPanelPrintsItsTwentyOneLinesInCyan) {
  drawAdvertPanel(services);
  const std::string blank(29, ' ');
  const std::vector<std::string> lines = {
      blank,
      "   NEW!    N E W !    NEW!   ",
      blank,
      "       Self-Generating       ",
      "     Crossnumber  Puzzle     ",
      "      Endless Number Of      ",
      "        Combinations         ",
      blank,
      "  Only $10 (Canadian Funds)  ",
      blank,
      "    Send Certified Cheque    ",
      "             or              ",
      "         Money Order         ",
      "             to              ",
      std::string(publisher::advertContactLines[0]),
      std::string(publisher::advertContactLines[1]),
      std::string(publisher::advertContactLines[2]),
      std::string(publisher::advertContactLines[3]),
      "   Free Demo:                ",
      "     Download QOVADEMO.ZIP   ",
      blank,
  };
  auto onFrame = [](int x, int y) { return advertOuter.onOutline(x, y) || advertInner.onOutline(x, y); };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first line stands on row 6, so the four contact lines, at indexes 14 to 17, are expected
    // on rows 20 to 23.
    int row = 6 + static_cast<int>(i);
    // Guards the indexing below, and also catches a contact line from the publisher's table that
    // is not exactly 29 characters wide.
    ASSERT_EQ(lines[i].size(), 29u);
    for (int k = 0; k < 29; ++k)
      EXPECT_TRUE(cellShowsExcept(memory(), row, 44 + k, static_cast<uint8_t>(lines[i][k]), 11, onFrame))
          << "row " << row << " column " << 44 + k;
  }
  EXPECT_EQ(services.graphics.foregroundColor(), 11);
  EXPECT_EQ(services.graphics.drawColor(), 15);
}

TEST_F(InformationPanelsTest, AdvertPanelBoxIsLightRedThenLightMagentaInsideAWhiteDoubleFrame) {
  drawAdvertPanel(services);
  expectOutline(advertOuter, 15);
  expectOutline(advertInner, 15);
  // Sample the coloured box where no text covers it: left and right margins and the bands above and below.
  struct Probe {
    int x, y, colour;
  };
  // The box spans x 288 to 632 and y 64 to 432, changing from 12 to 13 after row 256. Points such
  // as (287,64) and (460,433) sit one pixel outside it and must still be backdrop; (343,200) and
  // (577,300) touch the frame from outside.
  const std::vector<Probe> probes = {
      {288, 64, 12},        {632, 64, 12},        {288, 256, 12},      {632, 256, 12},      {300, 256, 12},
      {288, 257, 13},       {632, 257, 13},       {300, 257, 13},      {288, 432, 13},      {632, 432, 13},
      {460, 70, 12},        {460, 79, 12},        {460, 420, 13},      {600, 257, 13},      {343, 200, 12},
      {577, 300, 13},       {287, 64, backdrop},  {633, 64, backdrop}, {460, 63, backdrop}, {460, 433, backdrop},
      {287, 432, backdrop}, {633, 432, backdrop},
  };
  for (const Probe& probe : probes)
    EXPECT_TRUE(pixelIs(memory(), probe.x, probe.y, probe.colour)) << probe.x << "," << probe.y;
  // The change of colour runs along the whole margin at row 256/257.
  for (int x = 288; x <= 343; ++x) {
    EXPECT_TRUE(pixelIs(memory(), x, 256, 12)) << x;
    EXPECT_TRUE(pixelIs(memory(), x, 257, 13)) << x;
  }
}

// --- All three together ------------------------------------------------------------------------------

TEST_F(InformationPanelsTest, PanelsInTheirOrderDoNotCoverEachOther) {
  // Each panel is checked only after all three are drawn, so a later one that painted over an
  // earlier one would show up here.
  drawInstructionPanel(services);
  drawKeyLegend(services);
  drawAdvertPanel(services);
  expectOutline(instructionOuter, 4);
  expectOutline(advertOuter, 15);
  EXPECT_TRUE(cellShows(memory(), 26, 5, 'T', 11));
  // Column 45 of row 29 lies below the advertisement box, which ends at y 432, while the row
  // starts at y 448.
  EXPECT_TRUE(cellShows(memory(), 29, 45, 'Q', 14));
  EXPECT_TRUE(cellShows(memory(), 7, 47, 'N', 11));
  // The gap between the instruction panel and the advertisement box keeps the backdrop.
  for (int y = 318; y <= 432; ++y)
    for (int x = 274; x < 288; ++x) ASSERT_TRUE(pixelIs(memory(), x, y, backdrop)) << x << "," << y;
}

}  // namespace
