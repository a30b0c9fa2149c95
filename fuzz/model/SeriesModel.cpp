// The series as the model knows it: the published puzzle, a plain search for completions and a calendar
// stepped a week at a time.
#include "SeriesModel.h"

namespace crossnumber::model {

namespace {

constexpr DigitGrid puzzleFive = {{
    {6, 5, 4, 9, 7},
    {5, 8, 7, 4, 1},
    {8, 1, 3, 5, 6},
    {9, 4, 5, 7, 8},
    {4, 9, 8, 3, 5},
}};

// The fillings of the hidden cells, in reading order, that keep the rules and the record's totals;
// counting stops at `limit`.
class CompletionCount {
 public:
  // Starts from the solution with each hidden cell emptied to 0, so the givens stay in the grid
  // and count in every line check. The record is kept by reference and must outlive this object.
  CompletionCount(const SeriesRecord& record, int limit) : record_(record), limit_(limit), grid_(record.solution) {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (hiddenInSeries(r + 1, c + 1)) {
          cells_[cellCount_++] = {r, c};
          grid_[r][c] = 0;
        }
  }

  // Good for one call per object, since found_ is not reset. The result never exceeds the limit.
  int count() {
    fill(0);
    return found_;
  }

 private:
  // Checks one row or column as filled so far, with 0 as empty and one bit of `seen` per digit. An
  // unfinished line must stay strictly below its total, because each empty cell still adds at
  // least 1. In the first row of puzzleFive the givens 6, 4 and 7 make 17 of 31: a 5 gives 22 and
  // passes, then only 9 completes it.
  bool lineKeepsRules(bool isRow, int index, bool complete) const {
    int sum = 0, seen = 0;
    for (int k = 0; k < 5; ++k) {
      const int digit = isRow ? grid_[index][k] : grid_[k][index];
      if (digit == 0) continue;
      if (seen & (1 << digit)) return false;
      seen |= 1 << digit;
      sum += digit;
    }
    const int total = isRow ? record_.rowTotals[index] : record_.columnTotals[index];
    return complete ? sum == total : sum < total;
  }

  // The last hidden cell of a line in reading order completes it.
  bool completesRow(int cell) const { return cell + 1 == cellCount_ || cells_[cell + 1][0] != cells_[cell][0]; }
  // Cells of one column are not adjacent in reading order, so all the later cells have to be
  // searched.
  bool completesColumn(int cell) const {
    for (int later = cell + 1; later < cellCount_; ++later)
      if (cells_[later][1] == cells_[cell][1]) return false;
    return true;
  }

  // Depth-first search: each digit that both of the cell's lines accept leads on to the next cell,
  // and getting past the last cell counts one completion.
  void fill(int cell) {
    if (found_ >= limit_) return;
    if (cell == cellCount_) {
      ++found_;
      return;
    }
    const auto [r, c] = cells_[cell];
    for (int digit = 1; digit <= 9; ++digit) {
      grid_[r][c] = digit;
      if (lineKeepsRules(true, r, completesRow(cell)) && lineKeepsRules(false, c, completesColumn(cell)))
        fill(cell + 1);
    }
    // Empties the cell before backtracking; a 9 left here would count in the line checks of
    // earlier cells.
    grid_[r][c] = 0;
  }

  const SeriesRecord& record_;
  int limit_;
  DigitGrid grid_;
  std::array<std::array<int, 2>, 25> cells_{};
  int cellCount_ = 0;
  int found_ = 0;
};

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Month is 1 to 12.
int daysInMonth(int month, int year) {
  constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

int ModelPuzzle::rowTotal(int gridRow) const {
  int total = 0;
  for (int digit : solution[gridRow - 1]) total += digit;
  return total;
}

int ModelPuzzle::columnTotal(int gridColumn) const {
  int total = 0;
  for (const auto& row : solution) total += row[gridColumn - 1];
  return total;
}

const DigitGrid& publishedSolution() { return puzzleFive; }

std::string recordMismatch(int number, const SeriesRecord& record) {
  const std::string puzzle = "puzzle #" + std::to_string(number) + ": ";
  if (number == 5 && record.solution != puzzleFive) return puzzle + "the solution is not the published one";
  for (int i = 0; i < 5; ++i) {
    int rowSum = 0, columnSum = 0, rowSeen = 0, columnSeen = 0;
    for (int k = 0; k < 5; ++k) {
      const int inRow = record.solution[i][k], inColumn = record.solution[k][i];
      if (inRow < 1 || inRow > 9) return puzzle + "a digit of grid row " + std::to_string(i + 1) + " is not 1 to 9";
      if (rowSeen & (1 << inRow)) return puzzle + "grid row " + std::to_string(i + 1) + " repeats a digit";
      if (columnSeen & (1 << inColumn)) return puzzle + "grid column " + std::to_string(i + 1) + " repeats a digit";
      rowSeen |= 1 << inRow;
      columnSeen |= 1 << inColumn;
      rowSum += inRow;
      columnSum += inColumn;
    }
    if (record.rowTotals[i] != rowSum)
      return puzzle + "the total of grid row " + std::to_string(i + 1) + " is " + std::to_string(record.rowTotals[i]);
    if (record.columnTotals[i] != columnSum)
      return puzzle + "the total of grid column " + std::to_string(i + 1) + " is " +
             std::to_string(record.columnTotals[i]);
  }
  int slot = 0;
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c)
      if (hiddenInSeries(r, c)) {
        // Text rows are 2 apart and text columns 4 apart: slot 1, at grid row 1 and column 2, is
        // expected at text row 7, column 11.
        const std::array<int, 4> expected = {r, c, 5 + 2 * r, 3 + 4 * c};
        if (record.hiddenCells[slot] != expected)
          return puzzle + "the hidden cell of slot " + std::to_string(slot + 1) + " is not where it stands";
        ++slot;
      }
  // A limit of 2 is enough to tell none, one and several apart, and ends the search early.
  if (const int completions = CompletionCount(record, 2).count(); completions != 1)
    return puzzle + (completions == 0 ? "the solution does not complete the givens"
                                      : "the givens and totals allow more than one completion");
  return {};
}

std::string seriesDate(int number) {
  static constexpr std::array<const char*, 12> months = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
  int year = 1995, month = 5, day = 15;
  for (int n = 5; n < number; ++n) {
    day += 7;
    // A week crosses at most one month end, so a single test will do. From May 29 (#7) the day
    // becomes 36, less 31 is June 5.
    if (day > daysInMonth(month, year)) {
      day -= daysInMonth(month, year);
      if (++month > 12) month = 1, ++year;
    }
  }
  for (int n = 5; n > number; --n) {
    day -= 7;
    if (day < 1) {
      // The month steps back first, because the length of the earlier month is what must be added:
      // May 1 (#3) becomes -6, plus April's 30 is April 24.
      if (--month < 1) month = 12, --year;
      day += daysInMonth(month, year);
    }
  }
  return std::string(months[month - 1]) + " " + std::to_string(day) + ", " + std::to_string(year);
}

}  // namespace crossnumber::model
