// Whole games on generated puzzles of the series: the title and the header name the puzzle, the board
// shows its givens and totals, entries, Space and the solution view work as on #5, and Q ends the game.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/MainSequence.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/PuzzleData.h"
#include "puzzle/PuzzleSeries.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

using Pixels = decltype(DisplayMemory::pixels);
constexpr int white = 15, lightCyan = 11, green = 2;
// Held as a std::string so that the + chains in rowText join strings; two bare literals could not
// be added.
const std::string vertical = "\xBA";

// Nothing is padded here: a one-digit total would come out one character short and shift all the
// text after it.
std::string twoDigits(int total) { return std::to_string(total); }  // every total has two digits

// Grid row k as text: the digits of the solution, or only the givens with shade blocks.
std::string rowText(const PuzzleData& puzzle, int k, bool solved) {
  // The opening line character, five cells of four characters and " = " make 24, so a row printed
  // from column 5 ends at column 28 and its total starts at 29.
  std::string line = vertical;
  for (int c = 1; c <= 5; ++c) {
    // Givens lie where row plus column is even: row 1 shows columns 1, 3 and 5, row 2 shows
    // columns 2 and 4. The other 12 cells are the hidden ones.
    bool shown = solved || (k + c) % 2 == 0;
    line += " " + (shown ? std::to_string(puzzle.solution[k - 1][c - 1]) : std::string("\xB0")) + " " + vertical;
  }
  return line + " = ";
}

std::string columnTotalsText(const PuzzleData& puzzle) {
  // Each later total adds four characters, the width of a grid cell, so the totals start at
  // columns 7, 11, 15, 19 and 23, under the digits. The whole line is 21 characters.
  std::string line = "  " + twoDigits(puzzle.columnTotals[0]);
  for (int c = 1; c < 5; ++c) line += "\xB3 " + twoDigits(puzzle.columnTotals[c]);
  return line + " ";
}

// With `solved` false this fits only a board without entries, as it expects a shade block in every
// hidden cell; expectEntries takes over once digits are typed.
void expectBoard(const DisplayMemory& memory, const PuzzleData& puzzle, bool solved, const std::string& stage) {
  const int gridColour = solved ? lightCyan : white;
  for (int k = 1; k <= 5; ++k) {
    // Row and total are checked apart because their colours differ on the unsolved board: white
    // for the grid, light cyan for the total. Grid rows 1 to 5 stand on text rows 7, 9, 11, 13 and
    // 15.
    EXPECT_EQ(firstCellNotShowing(memory, 5 + 2 * k, 5, rowText(puzzle, k, solved), gridColour), 0)
        << stage << ": grid row " << k;
    EXPECT_EQ(firstCellNotShowing(memory, 5 + 2 * k, 29, twoDigits(puzzle.rowTotals[k - 1]), lightCyan), 0)
        << stage << ": row total " << k;
  }
  EXPECT_EQ(firstCellNotShowing(memory, 17, 5, columnTotalsText(puzzle), lightCyan), 0) << stage;
}

// A slot missing from `entries` must show the white shade block, so a stray digit fails as surely
// as a lost one, and a blanked cell is checked by leaving it out.
void expectEntries(const DisplayMemory& memory, const std::map<int, char>& entries, const std::string& stage) {
  for (int slot = 1; slot <= 12; ++slot) {
    const HiddenCell& cell = hiddenCellBySlot(slot);
    auto entry = entries.find(slot);
    bool digit = entry != entries.end();
    EXPECT_TRUE(
        cellShows(memory, cell.textRow, cell.textColumn, digit ? entry->second : 0xB0, digit ? lightCyan : white))
        << stage << ": slot " << slot;
  }
}

class SeriesGameTest : public testing::TestWithParam<int> {};

TEST_P(SeriesGameTest, TypeBlankViewAndQuit) {
  const SeriesPuzzle puzzle = seriesPuzzle(GetParam());
  // Slots 1 and 2 typed, slot 7 typed and blanked; Q in the view is lost, Space ends it.
  HeadlessPlatform platform("~|title|x|start|4{right}6{down}2 |typed|/|view|q |back|q|closed|");
  // Copies of the pixels, since the comparison at "back" needs the picture from "typed" after the
  // display has changed.
  std::map<std::string, Pixels> pictures;
  std::vector<std::string> stages;
  platform.onMarker = [&](const std::string& stage, const DisplayMemory& memory) {
    stages.push_back(stage);
    pictures[stage] = memory.pixels;
    if (stage == "title") {
      EXPECT_EQ(firstCellNotShowing(memory, 3, 5, "PUZZLE #" + std::to_string(puzzle.number), white), 0);
      // The date is right-aligned to end at column 76: ten characters would start at column 67.
      EXPECT_EQ(firstCellNotShowing(memory, 3, 77 - static_cast<int>(puzzle.date.size()), puzzle.date, white), 0);
    } else if (stage == "start") {
      const std::string words = "PUZZLE #" + std::to_string(puzzle.number) + "      " + puzzle.date;
      // Centres the words in the 41 columns from 37, an odd space going to the right: 28
      // characters leave 13, 13 / 2 is 6, so they start at column 43. The words must not exceed 41
      // characters, or the unsigned subtraction wraps.
      EXPECT_EQ(firstCellNotShowing(memory, 3, 37 + static_cast<int>(41 - words.size()) / 2, words, green), 0);
      expectBoard(memory, puzzle.data, false, stage);
    } else if (stage == "typed") {
      expectEntries(memory, {{1, '4'}, {2, '6'}}, stage);
    } else if (stage == "view") {
      expectBoard(memory, puzzle.data, true, stage);
    } else if (stage == "back") {
      EXPECT_TRUE(samePicture(memory.pixels, pictures.at("typed"))) << "the view puts back the board, entries and bar";
      expectEntries(memory, {{1, '4'}, {2, '6'}}, stage);
    } else if (stage == "closed") {
      EXPECT_EQ(memory.mode, ScreenMode::text0);
    }
  };
  EXPECT_EQ(runGame(platform, puzzle), 0);
  EXPECT_TRUE(platform.finished);
  EXPECT_FALSE(platform.quitRequested()) << "Q should have ended the game, not the end of the script";
  // The checks above run only when their marker is reached, so this list is what catches a skipped
  // stage.
  EXPECT_EQ(stages, (std::vector<std::string>{"title", "start", "typed", "view", "back", "closed"}));
}

// The prefix registers the suite as Numbers/SeriesGameTest, which keeps it apart from the plain
// TESTs named SeriesGameTest below. The suffixes, such as puzzle1654, must be unique and free of
// characters like '#'.
INSTANTIATE_TEST_SUITE_P(Numbers, SeriesGameTest, testing::Values(1, 5, 6, 1654, 9999),
                         [](const testing::TestParamInfo<int>& info) { return "puzzle" + std::to_string(info.param); });

// Choosing #5 of the series draws, at every stage, exactly what a run that chooses nothing draws.
TEST(SeriesGameTest, ChoosingPuzzleFiveIsTheRunWithoutAChoice) {
  const char* script = "~|title|x|start|4{right}6{down}2 |typed|/|view|q |back|q|closed|";
  std::vector<Pixels> runs[2];
  for (int chosen = 0; chosen < 2; ++chosen) {
    HeadlessPlatform platform(script);
    platform.onMarker = [&](const std::string&, const DisplayMemory& memory) { runs[chosen].push_back(memory.pixels); };
    EXPECT_EQ(chosen ? runGame(platform, seriesPuzzle(builtInPuzzleNumber)) : runGame(platform), 0);
  }
  // One picture for each of the six markers; without this, two runs that recorded nothing would
  // compare equal.
  ASSERT_EQ(runs[0].size(), 6u);
  EXPECT_TRUE(runs[0] == runs[1]);
}

// The closing screen is the same whichever puzzle was played.
TEST(SeriesGameTest, ClosingScreenIsTheSameForEveryPuzzle) {
  std::vector<DisplayMemory> finals;
  for (int number : {5, 1654}) {
    HeadlessPlatform platform("x|puzzle|q");
    runGame(platform, seriesPuzzle(number));
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(platform.finalMemory.has_value());
    finals.push_back(*platform.finalMemory);
  }
  for (std::size_t i = 0; i < finals[0].cells.size(); ++i) {
    ASSERT_EQ(finals[0].cells[i].character, finals[1].cells[i].character) << "cell " << i;
    // The int{} makes a failure print the attribute as a number, not as a character.
    ASSERT_EQ(int{finals[0].cells[i].attribute}, int{finals[1].cells[i].attribute}) << "cell " << i;
  }
}

}  // namespace
