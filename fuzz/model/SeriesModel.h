// The key fuzzer's view of the series: PUZZLE #5 as it was published, the rules every puzzle of the
// series keeps, and the dates. Written from the rules of the series, not from the game's generator.
#pragma once

#include <array>
#include <string>

namespace crossnumber::model {

using DigitGrid = std::array<std::array<int, 5>, 5>;  // [grid row - 1][grid column - 1]

// One puzzle as the model shows it: its number, its solution and the date it was published.
struct ModelPuzzle {
  int number;
  DigitGrid solution;
  std::string date;  // "May 15, 1995"

  int rowTotal(int gridRow) const;        // 1-5
  int columnTotal(int gridColumn) const;  // 1-5
};

// PUZZLE #5 solved, grid row by grid row.
const DigitGrid& publishedSolution();

// A cell is hidden when its grid row + grid column is odd.
constexpr bool hiddenInSeries(int gridRow, int gridColumn) { return (gridRow + gridColumn) % 2 == 1; }

// What a record of the game says about one puzzle.
struct SeriesRecord {
  DigitGrid solution;
  std::array<int, 5> rowTotals, columnTotals;
  // The hidden cells' (grid row, grid column, text row, text column) by slot 1 to 12.
  std::array<std::array<int, 4>, 12> hiddenCells;
};

// Empty when the record of puzzle `number` keeps the series' rules: #5 exactly as published; every
// puzzle with the digits 1 to 9, none twice in a grid row or column, totals that are the sums,
// the twelve hidden cells in reading order where they stand on the board, and no completion of the
// hidden cells but the solution that keeps those rules. Otherwise what breaks first.
std::string recordMismatch(int number, const SeriesRecord& record);

// "May 15, 1995" for #5; each later number a week on, each earlier one a week back.
std::string seriesDate(int number);

}  // namespace crossnumber::model
