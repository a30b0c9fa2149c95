// Pointer presses in whole games: a press on a hidden cell brings the cursor there exactly as the cursor
// keys would, a press anywhere else on the board changes nothing, and the board record the game hands its
// platform follows every change.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/MainSequence.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/BoardRecord.h"
#include "puzzle/PuzzleData.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

// The script notation of a press in the middle of the cell at grid row and column.
std::string clickOn(int row, int column) {
  return "{click " + std::to_string(cellCentreX(column)) + "," + std::to_string(cellCentreY(row)) + "}";
}

struct PlayedRun {
  std::map<std::string, DisplayMemory> shown;
  std::map<std::string, std::size_t> recordsAt;  // how many board records had been handed at each marker
  std::vector<BoardRecord> boards;
};

PlayedRun play(const std::string& script) {
  HeadlessPlatform platform(script);
  PlayedRun run;
  platform.onMarker = [&](const std::string& marker, const DisplayMemory& memory) {
    run.shown.emplace(marker, memory);
    run.recordsAt[marker] = platform.boards.size();
  };
  runGame(platform);
  run.boards = platform.boards;
  return run;
}

void expectSameScreen(const DisplayMemory& a, const DisplayMemory& b) {
  EXPECT_TRUE(samePicture(a.pixels, b.pixels));
  EXPECT_EQ(a.cursorRow, b.cursorRow);
  EXPECT_EQ(a.cursorColumn, b.cursorColumn);
}

TEST(PointerGameTest, APressOnAHiddenCellIsTheCursorKeysThatBringItThere) {
  // Grid row 4, column 3: from the start cell Left (to row 2, column 1), Right, Down.
  const std::string keyed = "x|start|{left}{right}{down}6|typed|q";
  const std::string pressed = "x|start|" + clickOn(4, 3) + "6|typed|q";
  PlayedRun byKeys = play(keyed), byPress = play(pressed);
  expectSameScreen(byPress.shown.at("typed"), byKeys.shown.at("typed"));
  EXPECT_EQ(byPress.boards.back(), byKeys.boards.back());
  const BoardRecord& typed = byPress.boards.at(byPress.recordsAt.at("typed") - 1);
  EXPECT_EQ(typed.cursor, (GridCell{4, 3}));
  EXPECT_EQ(typed.cells[3][2].entry, '6');
}

// A finger a little off: on the grid lines round a hidden cell, up to half-way to the next cell.
TEST(PointerGameTest, APressOnTheLinesRoundAHiddenCellIsAPressOnIt) {
  PlayedRun byKeys = play("x|start|{left}{right}{down}6|typed|q");
  // Grid row 4, column 3, its middle at (116, 200); its pitch runs from (100, 184) to (131, 215).
  for (const char* press : {"{click 100,184}", "{click 131,215}", "{click 100,215}", "{click 131,184}",
                            "{click 116,185}", "{click 128,200}"}) {
    SCOPED_TRACE(press);
    PlayedRun byPress = play(std::string("x|start|") + press + "6|typed|q");
    expectSameScreen(byPress.shown.at("typed"), byKeys.shown.at("typed"));
    EXPECT_EQ(byPress.boards.back(), byKeys.boards.back());
  }
}

TEST(PointerGameTest, APressOffTheHiddenCellsChangesNothing) {
  const struct {
    const char* what;
    std::string press;
  } presses[] = {
      {"a given cell", clickOn(1, 1)},
      {"the cell under the cursor", clickOn(1, 2)},
      {"the grid line beside the cell under the cursor", "{click 68,100}"},
      {"the grid line half-way between a given cell and a hidden one", "{click 99,128}"},
      {"the board's left line, its outer half", "{click 34,136}"},
      {"a row total", "{click 232,100}"},
      {"a column total", "{click 52,264}"},
      {"the advert", "{click 400,200}"},
      {"the header", "{click 300,20}"},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.what);
    PlayedRun run = play("x7|before|" + press.press + "|after|q");
    expectSameScreen(run.shown.at("after"), run.shown.at("before"));
    EXPECT_EQ(run.recordsAt.at("after"), run.recordsAt.at("before")) << "no change, so no new record";
  }
}

TEST(PointerGameTest, PressesAndDigitsFillTheWholeBoardAndTheViewPutsItBack) {
  std::string script = "x|start|";
  for (int slot = 1; slot <= 12; ++slot) {
    const HiddenCell& cell = hiddenCellBySlot(slot);
    script += clickOn(cell.gridRow, cell.gridColumn) +
              std::to_string(puzzleData.solution[cell.gridRow - 1][cell.gridColumn - 1]);
  }
  script += "|filled|/|view|" + clickOn(1, 2) + "|pressed-in-view| |back|q|closed|";
  PlayedRun run = play(script);

  const BoardRecord& filled = run.boards.at(run.recordsAt.at("filled") - 1);
  EXPECT_EQ(filled.screen, BoardScreen::puzzle);
  for (int slot = 1; slot <= 12; ++slot) {
    const HiddenCell& cell = hiddenCellBySlot(slot);
    int digit = puzzleData.solution[cell.gridRow - 1][cell.gridColumn - 1];
    EXPECT_EQ(filled.cells[cell.gridRow - 1][cell.gridColumn - 1].entry, '0' + digit) << slot;
    EXPECT_TRUE(cellShows(run.shown.at("filled"), cell.textRow, cell.textColumn, '0' + digit, 11)) << slot;
  }
  EXPECT_EQ(filled.cursor, (GridCell{5, 4}));

  const BoardRecord& view = run.boards.at(run.recordsAt.at("view") - 1);
  EXPECT_EQ(view.screen, BoardScreen::solution);
  EXPECT_EQ(view.solution, puzzleData.solution);
  EXPECT_EQ(view.cells, filled.cells);
  // The view takes a press as one more key that is not Space.
  expectSameScreen(run.shown.at("pressed-in-view"), run.shown.at("view"));
  EXPECT_EQ(run.recordsAt.at("pressed-in-view"), run.recordsAt.at("view"));

  expectSameScreen(run.shown.at("back"), run.shown.at("filled"));
  EXPECT_EQ(run.boards.at(run.recordsAt.at("back") - 1), filled);
  EXPECT_EQ(run.boards.back().screen, BoardScreen::closed);
}

TEST(PointerGameTest, APressLeavesTheTitleAsAKeyWould) {
  PlayedRun byKey = play("~|title|x|puzzle|q");
  PlayedRun byPress = play("~|title|{click 320,240}|puzzle|q");
  expectSameScreen(byPress.shown.at("puzzle"), byKey.shown.at("puzzle"));
  EXPECT_EQ(byPress.recordsAt.at("title"), 0U) << "no board before the puzzle screen";
}

TEST(PointerGameTest, TheRecordHoldsGivensTotalsEntriesAndTheCursor) {
  PlayedRun run = play("x5{right}{right} |typed|q");
  const BoardRecord& record = run.boards.at(run.recordsAt.at("typed") - 1);
  EXPECT_EQ(record.screen, BoardScreen::puzzle);
  EXPECT_EQ(record.cells[0][0], (BoardCellRecord{6, '\0'}));
  EXPECT_EQ(record.cells[0][1], (BoardCellRecord{0, '5'}));
  EXPECT_EQ(record.cells[0][3], (BoardCellRecord{0, '\0'}));
  EXPECT_EQ(record.cells[1][4], (BoardCellRecord{0, ' '}));
  EXPECT_EQ(record.cursor, (GridCell{2, 5}));
  EXPECT_EQ(record.rowTotals, puzzleData.rowTotals);
  EXPECT_EQ(record.columnTotals, puzzleData.columnTotals);
  EXPECT_EQ(record.solution, (BoardRecord{}.solution)) << "no solution outside the view";
  EXPECT_EQ(boardRecordJson(record).substr(0, 66),
            R"({"screen": "puzzle", "cells": [[{"given": 6}, {"entry": "5"}, {"gi)");
}

}  // namespace
