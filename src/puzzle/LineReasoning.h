// Solving a puzzle the way a player does it on paper, one line at a time: in each grid row and column
// the open cells hold different digits, none of the line's known digits, summing to the total less the
// known ones; every candidate that fits no such filling of its line is struck, until nothing changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "puzzle/PuzzleData.h"

namespace crossnumber {

using DigitGrid = std::array<std::array<int, 5>, 5>;

// Candidate digits as bit masks (bit d for digit d), one per cell in reading order (index 5 * row + column,
// both from 0). A known cell holds its one digit.
using DigitMask = uint16_t;
inline constexpr DigitMask allDigits = 0x3FE;  // bits 1 to 9
using CandidateGrid = std::array<DigitMask, 25>;
// Which cells are known (a given, or an entry taken as settled): bit 5 * row + column.
using KnownCells = uint32_t;

constexpr DigitMask digitBit(int digit) { return static_cast<DigitMask>(1U << digit); }

// A grid row or column: its five cells in order and its total.
struct GridLine {
  bool isRow = true;
  int number = 1;              // 1-5
  std::array<int, 5> cells{};  // reading-order indices
  int total = 0;
};

// Rows 1-5, then columns 1-5.
std::array<GridLine, 10> gridLinesOf(const PuzzleData& puzzle);

// What the open (not known) cells of a line can hold: for each, every digit that some filling of the
// line puts there, the fillings taking each cell's digit from its candidates, no digit twice and none of
// the known ones, and adding up to `sum`.
struct LineFillings {
  int count = 0;              // open cells
  std::array<int, 5> open{};  // their indices, in line order
  int sum = 0;                // the line's total less its known digits
  std::array<DigitMask, 5> supported{};
};
LineFillings lineFillings(const CandidateGrid& candidates, KnownCells known, const GridLine& line);

// Strikes from the open cells' candidates every digit that no filling of one of their lines supports,
// line after line, until nothing changes. False if a cell is left with no candidate: the known digits
// and the totals contradict each other.
bool narrowByLines(const PuzzleData& puzzle, CandidateGrid& candidates, KnownCells known);

// Reads only the givens and the totals of `puzzle`. The grid, if that reasoning leaves every hidden cell
// a single candidate; nothing if it stalls, which is where a player would have to guess.
std::optional<DigitGrid> solveByLineReasoning(const PuzzleData& puzzle);

}  // namespace crossnumber
