// The readable text of every screen of a whole game, as a screen reader takes it from the display: what
// each stage shows in words, and that nothing read as text differs from the pixels.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/MainSequence.h"
#include "display/Font.h"
#include "display/ReadableText.h"
#include "platform/headless/HeadlessPlatform.h"

namespace crossnumber {
// How a failing comparison shows a cell.
void PrintTo(const ReadableCell& cell, std::ostream* out) {
  *out << (cell.text ? "text " : "not text ") << int{cell.character} << " colour " << cell.foreground();
}
}  // namespace crossnumber

using namespace crossnumber;

namespace {

// The bytes of `count` cells from (row, column); a cell that is not text reads as 0x7F, a byte the game
// never prints.
std::string textAt(const ReadableText& readable, int row, int column, int count) {
  std::string bytes;
  for (int c = column; c < column + count; ++c) {
    const ReadableCell& cell = readable.cell(row, c);
    bytes += cell.text ? static_cast<char>(cell.character) : '\x7F';
  }
  return bytes;
}

int colourAt(const ReadableText& readable, int row, int column) { return readable.cell(row, column).foreground(); }

// Every graphics-mode cell read as text shows its glyph in its colour with no other pixel of that colour.
void expectTextMatchesPixels(const DisplayMemory& memory, const ReadableText& readable, const std::string& stage) {
  if (readable.mode != ScreenMode::graphics12) return;
  for (int row = 1; row <= 30; ++row)
    for (int column = 1; column <= 80; ++column) {
      const ReadableCell& cell = readable.cell(row, column);
      if (!cell.text) continue;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
          bool glyph = (cp437Font[cell.character][y] & (0x80 >> x)) != 0;
          int shown = memory.pixel((column - 1) * 8 + x, (row - 1) * 16 + y);
          ASSERT_EQ(glyph, shown == cell.foreground()) << stage << ": cell " << row << "," << column;
        }
    }
}

struct Expected {
  int row, column;
  std::string bytes;  // 0x7F: not text
  int colour;         // of the first cell; -1 when not checked
};

TEST(ReadableScreensTest, EveryStageReadsAsTheGamePrintedIt) {
  HeadlessPlatform platform("~|title|x|puzzle|5{right}7{down} |playing|/|solution| |back|q");
  std::map<std::string, ReadableText> seen;
  platform.onMarker = [&](const std::string& stage, const DisplayMemory& memory) {
    seen[stage] = readText(memory);
    expectTextMatchesPixels(memory, seen[stage], stage);
    if (stage == "back") {
      // The solution view leaves the board, and the words, as they were.
      for (int r = 1; r <= 30; ++r)
        for (int c = 1; c <= 80; ++c)
          ASSERT_EQ(seen["back"].cell(r, c), seen["playing"].cell(r, c)) << "cell " << r << "," << c;
      EXPECT_EQ(seen["back"], seen["playing"]);
    }
  };
  runGame(platform);
  ASSERT_TRUE(platform.finalMemory);
  seen["final"] = readText(*platform.finalMemory);

  const std::map<std::string, std::vector<Expected>> stages = {
      {"title",
       {
           {3, 5, "PUZZLE #5", 15},
           {12, 35, "KELVANTRO Crossnumber", 15},
           {15, 37, "This Is Freeware", 15},
           {18, 17, "(Reproduction In A Newspaper Or Magazine Is Prohibited)", 15},
           {30, 50, "Press Any Key...", 14},
           {1, 1, "\x7F\x7F\x7F", -1},  // the frame is graphics
       }},
      {"puzzle",
       {
           {2, 37, "    The  KELVANTRO Crossnumber Puzzle    ", 2},
           {6, 5, "\xC9\xCD\xCD\xCD\xCB", 15},
           {7, 5, "\xBA 6 \xBA \xB0 \xBA 4 \xBA \xB0 \xBA 7 \xBA = ", 15},
           {7, 29, "31", 11},
           {17, 5, "  32\xB3 27\xB3 27\xB3 28\xB3 27 ", 11},
           {5, 5, "\x7F\x7F\x7F", -1},                       // the backdrop above the board
           {27, 3, "  underneath.                   ", 15},  // under the panel's frame line, still readable
           {29, 2, " \x1B\x18\x19\x1A To Move Cursor \xDB", 14},
           {7, 44, "   NEW!    N E W !    NEW!   ", 11},
           {30, 50, "\x7F\x7F\x7F", -1},  // the title's prompt went with the cleared display
       }},
      {"playing",
       {
           {7, 11, "5", 11}, {7, 19, "7", 11}, {11, 19, "\xB0", 15},  // typed into and blanked again
       }},
      {"solution",
       {
           {5, 13, "Solution", 11},
           {7, 5, "\xBA 6 \xBA 5 \xBA 4 \xBA 9 \xBA 7 \xBA = 31", 11},
           {18, 13, "Press Spacebar....", 14},
           {19, 5, "\x7F", -1},
       }},
      {"final",
       {
           {4, 25, "     The KELVANTRO Crossnumber    ", 12},
           {14, 24, " Self-Generating Crossnumber Puzzle ", 14},
           {1, 1, "\xB2\xB2", 2},
       }},
  };
  for (const auto& [stage, lines] : stages) {
    SCOPED_TRACE(stage);
    ASSERT_TRUE(seen.count(stage));
    const ReadableText& readable = seen.at(stage);
    for (const Expected& e : lines) {
      EXPECT_EQ(textAt(readable, e.row, e.column, static_cast<int>(e.bytes.size())), e.bytes)
          << "row " << e.row << ", column " << e.column;
      if (e.colour >= 0) {
        EXPECT_EQ(colourAt(readable, e.row, e.column), e.colour) << "row " << e.row;
      }
    }
  }
  // Before every poll on the puzzle screen the text cursor stands on the cursor's cell.
  EXPECT_EQ(seen["puzzle"].cursorRow, 7);
  EXPECT_EQ(seen["puzzle"].cursorColumn, 11);
  EXPECT_EQ(seen["playing"].cursorRow, 11);
  EXPECT_EQ(seen["playing"].cursorColumn, 19);
  EXPECT_EQ(seen["final"].mode, ScreenMode::text0);
}

}  // namespace
