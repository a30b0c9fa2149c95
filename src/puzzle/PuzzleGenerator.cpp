// The generator draws random grids until one makes a fair puzzle. Fair grids are common enough that a
// puzzle takes microseconds (the slowest number of the series some tens of them). Changing anything here
// (the seed, the order in which the random numbers are drawn, the test of fairness) renumbers the whole
// series; the pinned solutions in the tests guard against that.
#include "puzzle/PuzzleGenerator.h"

#include <cstdint>

#include "puzzle/LineReasoning.h"
#include "puzzle/SeriesRandom.h"

namespace crossnumber {

namespace {

constexpr uint64_t seriesSeed = 0x4B454C56414E5452ULL;  // "KELVANTR"

// Fills the cells from `cell` on in reading order, trying each cell's digits in a random order and
// going back when a cell has none left that its row and column do not already hold.
bool fillFrom(int cell, DigitGrid& grid, std::array<uint16_t, 5>& rowUsed, std::array<uint16_t, 5>& columnUsed,
              SeriesRandom& random) {
  if (cell == 25) return true;
  const int r = cell / 5, c = cell % 5;
  std::array<int, 9> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  random.shuffle(digits.data(), static_cast<int>(digits.size()));
  for (int digit : digits) {
    const auto bit = static_cast<uint16_t>(1U << digit);
    if (((rowUsed[r] | columnUsed[c]) & bit) != 0) continue;
    grid[r][c] = digit;
    rowUsed[r] |= bit;
    columnUsed[c] |= bit;
    if (fillFrom(cell + 1, grid, rowUsed, columnUsed, random)) return true;
    rowUsed[r] &= static_cast<uint16_t>(~bit);
    columnUsed[c] &= static_cast<uint16_t>(~bit);
  }
  return false;
}

DigitGrid randomGrid(SeriesRandom& random) {
  DigitGrid grid{};
  std::array<uint16_t, 5> rowUsed{}, columnUsed{};
  fillFrom(0, grid, rowUsed, columnUsed, random);  // 9 digits for 5 cells a line: it always succeeds
  return grid;
}

PuzzleData puzzleOf(const DigitGrid& grid) {
  PuzzleData puzzle{};
  puzzle.solution = grid;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      puzzle.rowTotals[i] += grid[i][j];
      puzzle.columnTotals[i] += grid[j][i];
    }
  return puzzle;
}

}  // namespace

PuzzleData generatePuzzle(int number) {
  SeriesRandom random(seriesSeed + static_cast<uint64_t>(static_cast<uint32_t>(number)));
  for (;;) {
    PuzzleData puzzle = puzzleOf(randomGrid(random));
    if (solveByLineReasoning(puzzle) == puzzle.solution) return puzzle;
  }
}

}  // namespace crossnumber
