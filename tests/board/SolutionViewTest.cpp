// The solution view: what it shows while it waits, which key ends it, and the board it leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/CursorBar.h"
#include "board/SolutionView.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/PuzzleData.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

// Each rule is 21 bytes: six junctions with five runs of three between them. Printed from column 5
// it ends at column 25, and the digit rows of `viewText` put their separators in the same columns
// as the junctions.
const std::string top = "\xC9\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xBB";
const std::string middle = "\xCC\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xB9";
const std::string bottom = "\xC8\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xBC";

// Each entry gives row, column, bytes and colour, with rows and columns counted from 1. The sums
// belong to the digits and must change with them: 6+5+4+9+7 gives the 31 on row 7, and 6+5+8+9+4
// down the first column gives the 32 on row 17.
const std::vector<PrintedLine> viewText = {
    {5, 13, "Solution", 11},
    {6, 5, top, 11},
    {7, 5, "\xBA 6 \xBA 5 \xBA 4 \xBA 9 \xBA 7 \xBA = 31", 11},
    {8, 5, middle, 11},
    {9, 5, "\xBA 5 \xBA 8 \xBA 7 \xBA 4 \xBA 1 \xBA = 25", 11},
    {10, 5, middle, 11},
    {11, 5, "\xBA 8 \xBA 1 \xBA 3 \xBA 5 \xBA 6 \xBA = 23", 11},
    {12, 5, middle, 11},
    {13, 5, "\xBA 9 \xBA 4 \xBA 5 \xBA 7 \xBA 8 \xBA = 33", 11},
    {14, 5, middle, 11},
    {15, 5, "\xBA 4 \xBA 9 \xBA 8 \xBA 3 \xBA 5 \xBA = 29", 11},
    {16, 5, bottom, 11},
    {17, 5, "  32\xB3 27\xB3 27\xB3 28\xB3 27 ", 11},
    {18, 13, "Press Spacebar....", 14},
};

// The puzzle screen around the board: mode 12, the puzzle viewport, a backdrop.
class SolutionViewTest : public ::testing::Test {
 protected:
  // Checks here must be EXPECT_, since gtest's ASSERT_ macros return from the function and can't
  // be used in a constructor.
  SolutionViewTest() {
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(services.graphics.setViewport(0, 56, 639, 479), Status::ok);
  }

  // Declared before `services`, which is built from it; members are constructed in declaration
  // order.
  HeadlessPlatform platform;
  Services services{platform};
  EntrySlots slots;
};

TEST_F(SolutionViewTest, ShowsTheSolvedGridOnBackdropWhileItWaits) {
  // Color 1 around the view shows how far its fill reaches: absolute (32,64) to (256,288). The board lies
  // wholly inside it.
  services.memory.pixels.fill(1);
  drawBoard(services, puzzleData);
  // The marker between the bars runs `onMarker` while the view is up; the space after it then ends
  // the view.
  platform.addScript("|view| ");
  bool seen = false;
  platform.onMarker = [&](const std::string&, const DisplayMemory& memory) {
    seen = true;
    for (const PrintedLine& p : viewText) {
      SCOPED_TRACE("row " + std::to_string(p.row) + " from column " + std::to_string(p.column));
      EXPECT_EQ(firstCellNotShowing(memory, p.row, p.column, p.bytes, p.colour), 0);
    }
    // The scan reaches a few pixels past the filled area on each side, so a fill one pixel too
    // large or too small shows up.
    for (int y = 60; y <= 295; ++y)
      for (int x = 28; x <= 262; ++x) {
        bool inArea = x >= 32 && x <= 256 && y >= 64 && y <= 288;
        // Pixel to 1-based text cell: x 32 gives column 5 and y 80 gives row 6, where the grid's
        // top rule starts. Cells holding text were compared above and are skipped.
        int column = x / 8 + 1, row = y / 16 + 1;
        if (inArea && coveredBy(viewText, row, column)) continue;
        int expected = inArea ? 7 : 1;
        if (memory.pixel(x, y) != expected) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(memory.pixel(x, y)) << ", not " << expected;
          // Leaves only the callback, so one bad area reports one pixel instead of thousands.
          return;
        }
      }
  };
  showSolution(services, puzzleData, slots, 80, 58);
  // Without this the test would pass even if the marker were never reached and nothing had been
  // compared.
  EXPECT_TRUE(seen);
}

TEST_F(SolutionViewTest, OnlyTheOneByteSpaceEndsTheView) {
  // The braces build two-byte keys with a leading zero byte, which a plain literal would cut
  // short. The zero-and-32 key and the double space both contain a space byte, so they catch a
  // view that looks at one byte and not at the whole key.
  const std::vector<std::string> lost = {
      "q", "Q", "/", "?", "1", "", std::string{'\0', 77}, std::string{'\0', 32}, "  ", "\xFF", "\r", "\x1b"};
  for (const std::string& key : lost) platform.addKey(key);
  platform.addKey(" ");
  platform.addKey("Z");  // must still be waiting afterwards
  showSolution(services, puzzleData, slots, 80, 58);
  // The twelve lost keys, the empty one included, plus the space: 13 delivered, with "Z" left
  // over.
  EXPECT_EQ(platform.keysDelivered, static_cast<long long>(lost.size() + 1));
  EXPECT_FALSE(platform.scriptUsedUp());
  EXPECT_EQ(services.text.pollKey(), "Z");
}

TEST_F(SolutionViewTest, SpaceAlreadyWaitingEndsTheViewAtTheFirstPoll) {
  platform.addKey(" ");
  showSolution(services, puzzleData, slots, 80, 58);
  EXPECT_EQ(platform.polls, 1);
}

struct RestoreCase {
  const char* name;
  // Index 0 is a filler so that slot numbers 1 to 12 index the array directly.
  std::array<const char*, 13> slots;
  int barRow, barColumn;  // the cursor cell whose bar is drawn
};

// gtest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

const RestoreCase restoreCases[] = {
    {"NoEntries", {"", "", "", "", "", "", "", "", "", "", "", "", ""}, 7, 11},
    // Digits right and wrong, blanked cells and untouched ones.
    {"Mixed", {"", "5", " ", "", "4", "9", " ", "1", "", "", "2", " ", "8"}, 13, 15},
    {"AllDigits", {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "2", "3"}, 15, 19},
    {"AllBlanked", {"", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "}, 9, 23},
};

class SolutionRestoreTest : public SolutionViewTest, public ::testing::WithParamInterface<RestoreCase> {};

// The picture after the view equals the one before: backdrop, board, entries and the cursor bar, all as
// the key loop showed them.
TEST_P(SolutionRestoreTest, PictureAfterTheViewEqualsThePictureBefore) {
  const RestoreCase& c = GetParam();
  services.memory.pixels.fill(7);
  drawBoard(services, puzzleData);
  for (int k = 1; k <= 12; ++k) {
    slots.set(k, c.slots[k]);
    // An empty slot was never touched, so the board's own drawing stays; a single space is a
    // blanked cell and is drawn below as a shade character in colour 15.
    if (slots.get(k).empty()) continue;
    const HiddenCell& cell = hiddenCellBySlot(k);
    bool blank = slots.get(k) == " ";
    EXPECT_EQ(services.text.setTextColor(blank ? 15 : 11), Status::ok);
    EXPECT_EQ(services.text.locate(cell.textRow, cell.textColumn), Status::ok);
    services.text.printText(blank ? "\xB0" : slots.get(k));
  }
  auto barX = static_cast<int16_t>(8 * c.barColumn - 8), barY = static_cast<int16_t>(16 * c.barRow - 54);
  EXPECT_EQ(services.graphics.drawLine(barX, barY, barX + 8, barY, cursorBarColour), Status::ok);
  // A colour that neither entries nor blanks use, so the 11 expected afterwards must have been set
  // by `showSolution`.
  EXPECT_EQ(services.text.setTextColor(4), Status::ok);
  auto before = services.memory.pixels;

  platform.addScript("q ");
  showSolution(services, puzzleData, slots, barX, barY);

  EXPECT_TRUE(samePicture(services.memory.pixels, before));
  // Equal pictures alone would not show that a bar was there at all, so its nine pixels are
  // checked by colour too.
  for (int x = 8 * c.barColumn - 8; x <= 8 * c.barColumn; ++x)
    EXPECT_TRUE(pixelIs(services.memory, x, 16 * c.barRow + 2, cursorBarColour)) << "the bar";
  EXPECT_EQ(services.graphics.foregroundColor(), 11);
  EXPECT_EQ(services.graphics.drawColor(), paletteIndex(cursorBarColour));
  for (int k = 0; k <= 12; ++k) EXPECT_EQ(slots.get(k), c.slots[k]) << k;
}

INSTANTIATE_TEST_SUITE_P(Slots, SolutionRestoreTest, ::testing::ValuesIn(restoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolutionViewTest, ShowingItAgainGivesTheSameViewAndTheSameBoard) {
  services.memory.pixels.fill(7);
  drawBoard(services, puzzleData);
  // Set but not drawn: the first return from the view is what puts the 6 on screen, so the second
  // is compared with `afterFirst`, not with the board before. The solution has a 5 in that cell,
  // so a digit left over from the view could not pass for the entry.
  slots.set(3, "6");
  std::vector<std::array<uint8_t, 640 * 480>> views;
  // Copies the pixels, because the display memory changes again once the view ends.
  platform.onMarker = [&](const std::string&, const DisplayMemory& memory) { views.push_back(memory.pixels); };
  platform.addScript("|v| ");
  showSolution(services, puzzleData, slots, 48, 90);
  auto afterFirst = services.memory.pixels;
  platform.addScript("|v| ");
  showSolution(services, puzzleData, slots, 48, 90);
  // Must be fatal, as the next line indexes both views.
  ASSERT_EQ(views.size(), 2u);
  EXPECT_TRUE(samePicture(views[1], views[0]));
  EXPECT_TRUE(samePicture(services.memory.pixels, afterFirst));
  EXPECT_TRUE(cellShows(services.memory, 9, 7, '6', 11));
}

}  // namespace
