// The generator's line-by-line reasoning against the tests' plain one, on random grids of both kinds:
// those it reaches the end of and those where it stalls.
#include <gtest/gtest.h>

#include <random>

#include "puzzle/LineReasoning.h"
#include "puzzle/PlainSolvers.h"

using namespace crossnumber;
using namespace crossnumber::testing_solvers;

namespace {

// A random grid of digits 1-9 with no repeat in a row or column, and its totals.
PuzzleData randomPuzzle(std::mt19937& random) {
  PuzzleData puzzle = puzzleData;
  for (;;) {
    bool stuck = false;
    for (int r = 0; r < 5 && !stuck; ++r)
      for (int c = 0; c < 5 && !stuck; ++c) {
        std::vector<int> free;
        for (int d = 1; d <= 9; ++d) {
          bool used = false;
          for (int k = 0; k < r; ++k) used = used || puzzle.solution[k][c] == d;
          for (int k = 0; k < c; ++k) used = used || puzzle.solution[r][k] == d;
          if (!used) free.push_back(d);
        }
        stuck = free.empty();
        if (!stuck) puzzle.solution[r][c] = free[random() % free.size()];
      }
    if (!stuck) break;
  }
  for (int i = 0; i < 5; ++i) {
    puzzle.rowTotals[i] = puzzle.columnTotals[i] = 0;
    for (int k = 0; k < 5; ++k) {
      puzzle.rowTotals[i] += puzzle.solution[i][k];
      puzzle.columnTotals[i] += puzzle.solution[k][i];
    }
  }
  return puzzle;
}

TEST(LineReasoningTest, AgreesWithThePlainReasoningOnRandomGrids) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  int solved = 0, stalled = 0;
  for (int i = 0; i < 3000; ++i) {
    const PuzzleData puzzle = randomPuzzle(random);
    const std::optional<DigitGrid> grid = solveByLineReasoning(puzzle);
    ASSERT_EQ(grid.has_value(), lineReasoningSolves(puzzle)) << "grid " << i;
    if (grid) {
      ASSERT_EQ(*grid, puzzle.solution);
      ++solved;
    } else {
      // Stalling is not proof of a second solution, but a single one needs no guess only when it solves.
      ++stalled;
    }
  }
  // Both kinds occur, so the comparison means something either way.
  EXPECT_GT(solved, 10);
  EXPECT_GT(stalled, 10);
}

TEST(LineReasoningTest, SolvesPuzzleFiveFromItsGivensAndTotalsAlone) {
  PuzzleData puzzle = puzzleData;
  // The hidden digits it must not read: anything there would do.
  for (const HiddenCell& cell : hiddenCells) puzzle.solution[cell.gridRow - 1][cell.gridColumn - 1] = 0;
  const std::optional<DigitGrid> grid = solveByLineReasoning(puzzle);
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(*grid, puzzleData.solution);
}

TEST(LineReasoningTest, StallsWhereTwoCompletionsFitTheTotals) {
  // Sound reasoning never strikes a digit some completion uses, so with two completions it must stall.
  for (std::mt19937 random(7);;) {
    const PuzzleData puzzle = randomPuzzle(random);
    ExhaustiveCounter counter(puzzle);
    if (counter.count(2) < 2) continue;
    EXPECT_FALSE(solveByLineReasoning(puzzle).has_value());
    break;
  }
}

}  // namespace
