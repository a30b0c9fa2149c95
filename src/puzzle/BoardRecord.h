// What the board holds, as the game hands it to its platform on the puzzle screen and the solution view
// (Platform::describeBoard): for front ends that present the board in their own way (a screen reader's
// grid) and for checks that compare runs. Made from the game's own state, never read off the screen.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "puzzle/BoardGeometry.h"
#include "puzzle/EntrySlots.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

// Which of the board's screens is up; `closed` once the player has left the puzzle screen.
enum class BoardScreen { puzzle, solution, closed };

struct BoardCellRecord {
  int given = 0;      // the digit of a given cell; 0 for a hidden one
  char entry = '\0';  // a hidden cell's entry: '\0' none yet, a digit '1'-'9', or ' ' blanked
  friend bool operator==(const BoardCellRecord&, const BoardCellRecord&) = default;
};

// What the player aids add to the record when they are on (the game's --aids).
struct BoardAidsRecord {
  int puzzle = 0;       // the number of the puzzle on the board, which Page Down and Page Up change
  bool solved = false;  // every hidden cell holds its digit of the solution
  // While a check is shown: the cells whose entry differs from the solution.
  bool checkShown = false;
  std::array<std::array<bool, gridSize>, gridSize> differing{};
  // What the key just acted on did to the entries by undo or redo, if it did: the cell and its entry now.
  enum class Step { none, undone, redone };
  Step step = Step::none;
  GridCell stepCell = startCell;
  char stepEntry = '\0';
  friend bool operator==(const BoardAidsRecord&, const BoardAidsRecord&) = default;
};

struct BoardRecord {
  BoardScreen screen = BoardScreen::puzzle;
  std::array<std::array<BoardCellRecord, gridSize>, gridSize> cells{};  // [gridRow - 1][gridColumn - 1]
  std::array<int, gridSize> rowTotals{};
  std::array<int, gridSize> columnTotals{};
  GridCell cursor = startCell;
  // The solved grid while the solution view is up; all 0 otherwise.
  std::array<std::array<int, gridSize>, gridSize> solution{};
  std::optional<BoardAidsRecord> aids;  // none in a plain run
  friend bool operator==(const BoardRecord&, const BoardRecord&) = default;
};

// The record of `puzzle` with the entries of `slots` and the cursor on `cursor`. A closed board keeps
// only its screen: the rest stays at its defaults.
BoardRecord boardRecordOf(BoardScreen screen, const PuzzleData& puzzle, const EntrySlots& slots, GridCell cursor);

// The record as one line of JSON: {"screen": "puzzle", "cells": [[{"given": 6}, {"entry": null}, ...], ...],
// "rowTotals": [...], "columnTotals": [...], "cursor": [row, column], "solution": [[...], ...] or null}.
// An entry is null for none, else its character (" " for a blanked cell). With the aids on, a last member
// "aids": {"puzzle": N, "solved": false, "differing": [[row, column], ...] while a check is shown else null,
// "step": {"undone" or "redone": [row, column], "entry": ...} or null}; a plain run's record has none.
std::string boardRecordJson(const BoardRecord& record);

// The "cells" member's value alone: [[{"given": 6}, {"entry": null}, ...], ...].
std::string boardCellsJson(const BoardRecord& record);

}  // namespace crossnumber
