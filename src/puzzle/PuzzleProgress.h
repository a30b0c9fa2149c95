// What the player aids keep of one puzzle between runs: its entries with their undo history and the day
// it was first solved; and its saved form, JSON with the board record's shape, written and read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/EntryHistory.h"
#include "puzzle/PuzzleData.h"
#include "puzzle/SeriesDate.h"

namespace crossnumber {

struct PuzzleProgress {
  int number = 0;  // the puzzle of the series
  EntryHistory history;
  std::optional<CalendarDate> solvedOn;  // the first day the entries equalled the solution
  friend bool operator==(const PuzzleProgress&, const PuzzleProgress&) = default;
};

// The version a saved record carries; a later one is turned down as the work of a later game.
inline constexpr int progressVersion = 1;

// {"version": 1, "puzzle": N, "cells": [[{"given": 6}, {"entry": "5"}, ...], ...], "history": [[row, column,
// before, after], ...], "done": K, "solved": "2027-01-04" or null}: the cells as the board record writes
// them, each change of the history with its cell and its entries (null for none), the first K in force.
std::string progressJson(const PuzzleProgress& progress, const PuzzleData& puzzle);

struct ProgressReading {
  std::optional<PuzzleProgress> progress;
  std::string error;  // why the bytes are no record of this puzzle, in a few words
};

// The record of puzzle `number` read back. Turned down, with the reason: anything but such a record,
// another puzzle's or one whose givens are not this puzzle's, another version, cells that are not what
// the history in force leaves, a history that does not follow from the empty board.
ProgressReading readProgress(std::string_view bytes, int number, const PuzzleData& puzzle);

}  // namespace crossnumber
