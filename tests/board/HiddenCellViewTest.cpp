// Notes in a hidden cell at 1x: every digit's pixels against a table of the test's own, all nine at their
// keypad places, nothing drawn outside the cell's inside, and an entry or a blank shown as on a board
// never noted.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/HiddenCellView.h"
#include "board/NoteGlyphs.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/PuzzleData.h"

using namespace crossnumber;

namespace {

// The glyphs as a player sees them, 3 x 4, '#' lit.
const std::array<std::array<const char*, 4>, 9> glyphPixels = {{
    {"##.", ".#.", ".#.", "###"},
    {"###", ".##", "#..", "###"},
    {"###", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#"},
    {"###", "##.", "..#", "##."},
    {"#..", "###", "#.#", "###"},
    {"###", "..#", "..#", "..#"},
    {"###", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#"},
}};

// Where each digit's top-left pixel stands in the 24 x 16 inside: a keypad's rows, 1-2-3 on top.
struct Place {
  int x, y;
};
constexpr std::array<Place, 9> places = {
    {{2, 0}, {10, 0}, {18, 0}, {2, 6}, {10, 6}, {18, 6}, {2, 12}, {10, 12}, {18, 12}}};

constexpr int noteColour = paletteIndex(notes::noteColor);

using Inside = std::array<std::string, cellInsideHeight>;  // rows of '#' (note colour), '.' (black), '?' other

Inside expectedInside(const std::vector<int>& digits) {
  Inside rows;
  rows.fill(std::string(cellInsideWidth, '.'));
  for (int digit : digits)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 3; ++x)
        if (glyphPixels[digit - 1][y][x] == '#') rows[places[digit - 1].y + y][places[digit - 1].x + x] = '#';
  return rows;
}

Inside shownInside(const DisplayMemory& memory, const HiddenCell& cell) {
  const CellInside inside = cellInsideOf(cell);
  Inside rows;
  for (int y = 0; y < cellInsideHeight; ++y)
    for (int x = 0; x < cellInsideWidth; ++x) {
      const uint8_t pixel = memory.pixel(inside.left + x, inside.top + y);
      rows[y] += pixel == noteColour ? '#' : pixel == 0 ? '.' : '?';
    }
  return rows;
}

class HiddenCellViewTest : public ::testing::Test {
 protected:
  HiddenCellViewTest() {
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(services.graphics.setViewport(0, 56, 639, 479), Status::ok);
    services.memory.pixels.fill(paletteIndex(Color::lightGrey));
    drawBoard(services, puzzleData);
  }

  // Every pixel outside the cell's inside as it was on `before`.
  void expectOnlyInsideChanged(const DisplayMemory& before, const HiddenCell& cell) {
    const CellInside inside = cellInsideOf(cell);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (x >= inside.left && x < inside.left + cellInsideWidth && y >= inside.top &&
            y < inside.top + cellInsideHeight)
          continue;
        ASSERT_EQ(services.memory.pixel(x, y), before.pixel(x, y)) << "pixel (" << x << ", " << y << ")";
      }
  }

  HeadlessPlatform platform;
  Services services{platform};
};

TEST_F(HiddenCellViewTest, EachDigitAloneAtItsPlace) {
  const HiddenCell& cell = hiddenCellBySlot(4);
  for (int digit = 1; digit <= 9; ++digit) {
    SCOPED_TRACE(testing::Message() << "digit " << digit);
    drawCellNotes(services, cell, static_cast<NoteDigits>(1U << digit));
    EXPECT_EQ(shownInside(services.memory, cell), expectedInside({digit}));
  }
}

TEST_F(HiddenCellViewTest, AllNineCandidatesInOneCellAndNothingOutsideIt) {
  for (const HiddenCell& cell : hiddenCells) {
    SCOPED_TRACE(testing::Message() << "slot " << cell.slot);
    const DisplayMemory before = services.memory;
    drawCellNotes(services, cell, allNoteDigits);
    EXPECT_EQ(shownInside(services.memory, cell), expectedInside({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    expectOnlyInsideChanged(before, cell);
  }
}

TEST_F(HiddenCellViewTest, SomeCandidatesInIncreasingOrderWhateverWasThereBefore) {
  const HiddenCell& cell = hiddenCellBySlot(12);
  drawCellNotes(services, cell, allNoteDigits);
  drawCellNotes(services, cell, static_cast<NoteDigits>(1U << 1 | 1U << 5 | 1U << 8));
  EXPECT_EQ(shownInside(services.memory, cell), expectedInside({1, 5, 8}));
  drawCellNotes(services, cell, 0);
  EXPECT_EQ(shownInside(services.memory, cell), expectedInside({}));
}

// An entry hides the notes and a blank shows them again; the cell then looks as the board alone or an entry
// alone would make it, pixel for pixel.
TEST_F(HiddenCellViewTest, EntriesHideNotesAndBlanksShowThem) {
  const HiddenCell& cell = hiddenCellBySlot(6);
  const NoteDigits notes = static_cast<NoteDigits>(1U << 2 | 1U << 9);
  const DisplayMemory fresh = services.memory;

  showHiddenCell(services, cell, "", notes);
  EXPECT_EQ(shownInside(services.memory, cell), expectedInside({2, 9}));

  showHiddenCell(services, cell, "7", notes);
  HeadlessPlatform plainPlatform;
  Services plain{plainPlatform};
  ASSERT_EQ(plain.graphics.setScreenMode(12), Status::ok);
  ASSERT_EQ(plain.graphics.setViewport(0, 56, 639, 479), Status::ok);
  plain.memory.pixels.fill(paletteIndex(Color::lightGrey));
  drawBoard(plain, puzzleData);
  ASSERT_EQ(plain.text.setTextColor(entryColor), Status::ok);
  ASSERT_EQ(plain.text.locate(cell.textRow, cell.textColumn), Status::ok);
  plain.text.printText("7");
  EXPECT_EQ(services.memory.pixels, plain.memory.pixels) << "an entry over notes";

  showHiddenCell(services, cell, " ", notes);
  EXPECT_EQ(shownInside(services.memory, cell), expectedInside({2, 9}));
  showHiddenCell(services, cell, " ", 0);
  EXPECT_EQ(services.memory.pixels, fresh.pixels) << "a blank without notes";
}

}  // namespace
