// Solving a puzzle the way a player does it on paper, one line at a time: in each grid row and column
// the hidden cells hold different digits, none of the line's givens, summing to the total less the
// givens; every candidate that fits no such filling of its line is struck, until nothing changes.
#pragma once

#include <array>
#include <optional>

#include "puzzle/PuzzleData.h"

namespace crossnumber {

using DigitGrid = std::array<std::array<int, 5>, 5>;

// Reads only the givens and the totals of `puzzle`. The grid, if that reasoning leaves every hidden cell
// a single candidate; nothing if it stalls, which is where a player would have to guess.
std::optional<DigitGrid> solveByLineReasoning(const PuzzleData& puzzle);

}  // namespace crossnumber
