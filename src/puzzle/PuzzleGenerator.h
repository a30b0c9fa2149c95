// The generated puzzles of the series: a puzzle number always gives the same puzzle.
#pragma once

#include "puzzle/PuzzleData.h"

namespace crossnumber {

// Puzzle `number` (any int; the series uses 1 to 9999) built from its own random numbers: 25 digits 1 to
// 9, none twice in a grid row or column, the usual hidden cells, and givens and totals from which
// line-by-line reasoning (LineReasoning.h) reaches the solution, which is therefore the only one.
PuzzleData generatePuzzle(int number);

}  // namespace crossnumber
