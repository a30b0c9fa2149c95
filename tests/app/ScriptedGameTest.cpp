// One whole game from the title to the closing screen: type, move, blank, look at the solution twice
// and quit, checking the display at every stage.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/MainSequence.h"
#include "board/CursorBar.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/PuzzleData.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

using Pixels = std::array<uint8_t, DisplayMemory::width * DisplayMemory::height>;

struct Cell {
  int row, column;
};

// What every hidden cell should show, slot by slot: a digit in colour 11, or the shade block in 15.
using Entries = std::map<int, char>;

void expectHiddenCells(const DisplayMemory& memory, const Entries& entries, const std::string& stage) {
  for (int slot = 1; slot <= 12; ++slot) {
    const HiddenCell& cell = hiddenCellBySlot(slot);
    auto entry = entries.find(slot);
    bool digit = entry != entries.end();
    EXPECT_TRUE(cellShows(memory, cell.textRow, cell.textColumn, digit ? entry->second : 0xB0, digit ? 11 : 15))
        << stage << ": slot " << slot;
  }
}

void expectBarUnder(const DisplayMemory& memory, Cell cell, const std::string& stage) {
  int y = 16 * cell.row + 2;
  for (int x = 8 * cell.column - 8; x <= 8 * cell.column; ++x)
    EXPECT_TRUE(pixelIs(memory, x, y, cursorBarColour)) << stage << ": the bar";
  EXPECT_EQ(memory.cursorRow, cell.row) << stage;
  EXPECT_EQ(memory.cursorColumn, cell.column) << stage;
}

void expectSolutionShown(const DisplayMemory& memory, const std::string& stage) {
  EXPECT_EQ(firstCellNotShowing(memory, 5, 13, "Solution", 11), 0) << stage;
  EXPECT_EQ(firstCellNotShowing(memory, 9, 5, "\xBA 5 \xBA 8 \xBA 7 \xBA 4 \xBA 1 \xBA = 25", 11), 0) << stage;
  EXPECT_EQ(firstCellNotShowing(memory, 13, 5, "\xBA 9 \xBA 4 \xBA 5 \xBA 7 \xBA 8 \xBA = 33", 11), 0) << stage;
  EXPECT_EQ(firstCellNotShowing(memory, 18, 13, "Press Spacebar....", 14), 0) << stage;
}

TEST(ScriptedGameTest, TypeMoveBlankViewTwiceAndQuit) {
  // "x" ends the title screen and never reaches the key loop.
  HeadlessPlatform platform(
      "x|start|"
      "5{right}7{down}3 {0:107}9|typed|"  // slots 1, 2, 7 (then blanked), 6
      "/|view1|q?{up}1{0:32} |back1|"     // keys in the view are lost; Space ends it
      "{up} {0:104}8|typed2|"             // slot 1 blanked, slot 11 typed
      "?|view2| |back2|"                  // the slots as the view puts them back
      "{0:109}6|last|q|closed|");         // a digit after the view lands on the cursor's cell
  std::map<std::string, Pixels> pictures;
  std::vector<std::string> stages;
  platform.onMarker = [&](const std::string& stage, const DisplayMemory& memory) {
    stages.push_back(stage);
    pictures[stage] = memory.pixels;
    if (stage == "start") {
      EXPECT_EQ(memory.mode, ScreenMode::graphics12);
      expectHiddenCells(memory, {}, stage);
      expectBarUnder(memory, {7, 11}, stage);
    } else if (stage == "typed") {
      expectHiddenCells(memory, {{1, '5'}, {2, '7'}, {6, '9'}}, stage);
      expectBarUnder(memory, {11, 11}, stage);
    } else if (stage == "view1" || stage == "view2") {
      expectSolutionShown(memory, stage);
    } else if (stage == "back1") {
      EXPECT_TRUE(samePicture(memory.pixels, pictures.at("typed")));
      expectBarUnder(memory, {11, 11}, stage);
    } else if (stage == "typed2") {
      expectHiddenCells(memory, {{2, '7'}, {6, '9'}, {11, '8'}}, stage);
      expectBarUnder(memory, {15, 11}, stage);
    } else if (stage == "back2") {
      EXPECT_TRUE(samePicture(memory.pixels, pictures.at("typed2")));
      expectHiddenCells(memory, {{2, '7'}, {6, '9'}, {11, '8'}}, stage);
      expectBarUnder(memory, {15, 11}, stage);
    } else if (stage == "last") {
      expectHiddenCells(memory, {{2, '7'}, {6, '9'}, {11, '8'}, {12, '6'}}, stage);
      expectBarUnder(memory, {15, 19}, stage);
    } else if (stage == "closed") {
      EXPECT_EQ(memory.mode, ScreenMode::text0);
    }
  };
  EXPECT_EQ(runGame(platform), 0);
  EXPECT_TRUE(platform.finished);
  EXPECT_FALSE(platform.quitRequested()) << "Q should have ended the game, not the end of the script";
  EXPECT_EQ(stages, (std::vector<std::string>{"start", "typed", "view1", "back1", "typed2", "view2", "back2", "last",
                                              "closed"}));
}

}  // namespace
