// The readable text beside the pixels: what printing records, what graphics drawn afterwards takes away,
// and, on random drawings, that a cell the layer calls untouched really is untouched.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "GraphicsFixture.h"
#include "display/Font.h"
#include "display/ReadableText.h"
#include "support/TestSeed.h"

using namespace crossnumber;

namespace {

class ReadableTextTest : public GraphicsTest {
 protected:
  void print(int row, int column, const std::string& bytes, int colour = 15) {
    EXPECT_EQ(services.text.setTextColor(colour), Status::ok);
    EXPECT_EQ(services.text.locate(row, column), Status::ok);
    services.text.printText(bytes);
  }
  ReadableCell at(int row, int column) const { return readText(services.memory).cell(row, column); }
};

// Where the cell at (row, column) starts, in absolute pixels.
int cellX(int column) { return (column - 1) * 8; }
int cellY(int row) { return (row - 1) * 16; }

TEST_F(ReadableTextTest, PrintedCharactersAreTextInTheirColourUntilGraphicsCoverThem) {
  // Each case prints "A" at row 5, column 5 (pixels 32-39, 64-79) in white, then draws.
  for (int y = 0; y < 16; ++y) ASSERT_EQ(cp437Font['A'][y] & 0x80, 0) << "the cases below expect an empty first column";
  ASSERT_EQ(cp437Font['A'][15], 0) << "and an empty bottom line";
  struct Case {
    const char* name;
    void (*draw)(GraphicsServices&);
    bool stillText;
  };
  const Case cases[] = {
      {"nothing drawn", [](GraphicsServices&) {}, true},
      {"drawn elsewhere",
       [](GraphicsServices& g) { EXPECT_EQ(g.drawLine(0, 0, 30, 63, 4, LineKind::boxFill), Status::ok); }, true},
      {"a box filled over it",
       [](GraphicsServices& g) { EXPECT_EQ(g.drawLine(30, 60, 45, 90, 7, LineKind::boxFill), Status::ok); }, false},
      {"a red frame line on its empty bottom line",
       [](GraphicsServices& g) { EXPECT_EQ(g.drawLine(20, 79, 60, 79, 4), Status::ok); }, true},
      {"a white line there adds a stroke",
       [](GraphicsServices& g) { EXPECT_EQ(g.drawLine(20, 79, 60, 79, 15), Status::ok); }, false},
      {"a red line across the glyph", [](GraphicsServices& g) { EXPECT_EQ(g.drawLine(32, 64, 39, 79, 4), Status::ok); },
       false},
      {"one red point on a glyph pixel",
       [](GraphicsServices& g) {
         for (int y = 0; y < 16; ++y)
           for (int x = 0; x < 8; ++x)
             if (cp437Font['A'][y] & (0x80 >> x)) {
               EXPECT_EQ(g.plotPoint(32 + x, 64 + y, 4), Status::ok);
               return;
             }
       },
       false},
      {"the black around it filled red", [](GraphicsServices& g) { EXPECT_EQ(g.floodFill(32, 64, 4, 15), Status::ok); },
       false},
      {"a red line down its empty first column",
       [](GraphicsServices& g) { EXPECT_EQ(g.drawLine(32, 64, 32, 79, 4), Status::ok); }, true},
      {"a viewport filled over it",
       [](GraphicsServices& g) { EXPECT_EQ(g.setViewport(0, 70, 639, 479, 7), Status::ok); }, false},
      {"a macro stroke through it",
       [](GraphicsServices& g) {
         EXPECT_EQ(g.plotPoint(30, 72, 0), Status::ok);
         EXPECT_EQ(g.drawMacro("C2 R12"), Status::ok);
       },
       false},
      {"the display cleared", [](GraphicsServices& g) { EXPECT_EQ(g.clearScreen(), Status::ok); }, false},
      {"the mode selected again", [](GraphicsServices& g) { EXPECT_EQ(g.setScreenMode(12), Status::ok); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(graphics.setScreenMode(12), Status::ok);
    print(5, 5, "A");
    c.draw(graphics);
    ReadableCell cell = at(5, 5);
    EXPECT_EQ(cell.text, c.stillText);
    if (c.stillText) {
      EXPECT_EQ(cell, (ReadableCell{true, 'A', 15}));
    }
  }
}

TEST_F(ReadableTextTest, TextAgainOncePrintedOverTheDrawing) {
  print(7, 9, "5", 15);
  EXPECT_EQ(graphics.drawLine(0, 0, 639, 479, 7, LineKind::boxFill), Status::ok);
  EXPECT_FALSE(at(7, 9).text);
  print(7, 9, "5", 11);
  EXPECT_EQ(at(7, 9), (ReadableCell{true, '5', 11}));
}

TEST_F(ReadableTextTest, TextInTheBlackOfItsCellIsNotText) {
  print(30, 50, "Press", 14);
  EXPECT_EQ(at(30, 50), (ReadableCell{true, 'P', 14}));
  print(30, 50, "Press", 0);  // the hidden half of a blinking prompt
  EXPECT_FALSE(at(30, 50).text);
  EXPECT_FALSE(at(1, 1).text) << "a cell nothing was printed in";
}

TEST_F(ReadableTextTest, ScrollingMovesTheTextWithItsPixels) {
  print(29, 1, "Z");
  services.text.printLine("");  // a line end on the last scrolling row scrolls
  EXPECT_EQ(at(28, 1), (ReadableCell{true, 'Z', 15}));
  EXPECT_FALSE(at(29, 1).text);

  // A cell drawn over keeps its mark as it moves up: what covers it moved with it.
  print(28, 1, "A");
  EXPECT_EQ(graphics.drawLine(0, cellY(28), 7, cellY(28) + 15, 7, LineKind::boxFill), Status::ok);
  print(29, 1, "Z");
  services.text.printLine("");
  EXPECT_FALSE(at(27, 1).text) << "the covered A";
  EXPECT_EQ(at(28, 1), (ReadableCell{true, 'Z', 15}));
}

TEST_F(ReadableTextTest, TextModeCellsAreTextWhereForegroundAndBackgroundDiffer) {
  EXPECT_EQ(graphics.setScreenMode(0), Status::ok);
  EXPECT_EQ(services.text.setTextColor(12, 9), Status::ok);  // background 9 is taken as 1
  EXPECT_EQ(services.text.locate(4, 25), Status::ok);
  services.text.printText("K");
  EXPECT_EQ(services.text.setTextColor(1, 1), Status::ok);
  services.text.printText("x");
  ReadableText readable = readText(services.memory);
  EXPECT_EQ(readable.mode, ScreenMode::text0);
  EXPECT_EQ(readable.rows, 25);
  EXPECT_EQ(readable.cell(4, 25), (ReadableCell{true, 'K', 1 * 16 + 12}));
  EXPECT_FALSE(readable.cell(4, 26).text);
  EXPECT_EQ(readable.cell(1, 1), (ReadableCell{true, ' ', 7})) << "a cleared cell: a light grey blank";
  EXPECT_EQ(readable.cursorRow, 4);
  EXPECT_EQ(readable.cursorColumn, 27);
}

// The layer's promise on any drawing: a printed cell that is not marked as drawn over still holds exactly
// the pixels its print left, and every cell read as text shows its glyph. Random prints, lines, boxes,
// points, fills and macro strokes in random viewports, against a copy of each cell taken when printed.
TEST_F(ReadableTextTest, UnmarkedCellsAreUntouchedOnRandomDrawings) {
  const TestSeed seed;
  std::mt19937 random(seed.value());
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  services.failures.install();  // a random viewport may be refused; drawing goes on
  // Any operation may fail here (a refused viewport); what is checked is the layer, not the result.
  auto draw = [](Status) {};

  using CellPixels = std::array<uint8_t, 128>;
  std::array<CellPixels, 2400> atPrint{};
  auto pixelsOf = [&](int row, int column) {
    CellPixels p{};
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) p[y * 8 + x] = pixel(cellX(column) + x, cellY(row) + y);
    return p;
  };

  // Checked every 100 steps, while many printed cells are still unmarked: a missed mark shows there.
  int unmarkedChecked = 0;
  auto check = [&]() {
    ReadableText readable = readText(services.memory);
    for (int row = 1; row <= 30; ++row)
      for (int column = 1; column <= 80; ++column) {
        if (!services.memory.printedText.cell(row, column).printed) continue;
        if (!services.memory.printedText.drawnOver(row, column)) {
          ++unmarkedChecked;
          ASSERT_EQ(pixelsOf(row, column), atPrint[(row - 1) * 80 + column - 1])
              << "cell " << row << "," << column << " was drawn over unmarked";
        }
        const ReadableCell& cell = readable.cell(row, column);
        if (!cell.text) continue;
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 8; ++x)
            ASSERT_EQ((cp437Font[cell.character][y] & (0x80 >> x)) != 0,
                      pixel(cellX(column) + x, cellY(row) + y) == cell.foreground())
                << "cell " << row << "," << column << " is read as text but does not show it";
      }
  };

  for (int step = 1; step <= 4000; ++step) {
    int x1 = pick(-50, 700), y1 = pick(-50, 520), x2 = x1 + pick(-60, 60), y2 = y1 + pick(-60, 60);
    int colour = pick(0, 15);
    int kind = pick(0, 99);  // prints and strokes most often, fills and viewports now and then
    if (kind < 40) {
      int row = pick(1, 30), column = pick(1, 80);
      print(row, column, std::string(1, static_cast<char>(pick(0x21, 0xFE))), colour);
      atPrint[(row - 1) * 80 + column - 1] = pixelsOf(row, column);
    } else if (kind < 65) {
      draw(graphics.drawLine(x1, y1, x2, y2, colour, LineKind::line));
    } else if (kind < 75) {
      draw(graphics.plotPoint(x1, y1, colour));
      draw(graphics.drawMacro("TA" + std::to_string(pick(0, 90)) + "R" + std::to_string(pick(1, 40)) + "G5"));
    } else if (kind < 85) {
      draw(graphics.drawLine(x1, y1, x1 + (x2 - x1) / 4, y1 + (y2 - y1) / 4, colour,
                             pick(0, 1) ? LineKind::boxOutline : LineKind::boxFill));
    } else if (kind < 92) {
      draw(graphics.plotPoint(x1, y1, colour));
    } else if (kind < 95) {
      draw(graphics.floodFill(x1, y1, colour, pick(0, 15)));
    } else if (kind < 98) {
      draw(graphics.setViewport(pick(0, 600), pick(0, 440), pick(0, 639), pick(0, 479)));
    } else {
      draw(graphics.resetViewport());
    }
    if (step % 100 == 0) {
      check();
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GT(unmarkedChecked, 1000) << "too few untouched cells to check";
}

}  // namespace
