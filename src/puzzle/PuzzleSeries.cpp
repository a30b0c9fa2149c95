// Which record a puzzle number stands for, and its date.
#include "puzzle/PuzzleSeries.h"

#include "puzzle/PuzzleGenerator.h"
#include "puzzle/SeriesDate.h"

namespace crossnumber {

SeriesPuzzle seriesPuzzle(int number) {
  return {number, formatDate(puzzleDate(number)), number == builtInPuzzleNumber ? puzzleData : generatePuzzle(number)};
}

const SeriesPuzzle& builtInPuzzle() {
  static const SeriesPuzzle puzzle = seriesPuzzle(builtInPuzzleNumber);
  return puzzle;
}

}  // namespace crossnumber
