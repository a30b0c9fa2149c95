// The numbers of the series: #5 is the puzzle the game was published with, every other number from 1 to
// 9999 a generated one.
#pragma once

#include <string>

#include "puzzle/PuzzleData.h"

namespace crossnumber {

inline constexpr int firstPuzzleNumber = 1;
inline constexpr int lastPuzzleNumber = 9999;
inline constexpr int builtInPuzzleNumber = 5;

constexpr bool isPuzzleNumber(int number) { return number >= firstPuzzleNumber && number <= lastPuzzleNumber; }

// One puzzle of the series, as a run shows it.
struct SeriesPuzzle {
  int number;
  std::string date;  // "May 15, 1995"
  PuzzleData data;
};

// The puzzle of a number from 1 to 9999: the built-in record for #5, a generated one otherwise.
SeriesPuzzle seriesPuzzle(int number);

// #5, the puzzle of a run that chooses none.
const SeriesPuzzle& builtInPuzzle();

}  // namespace crossnumber
