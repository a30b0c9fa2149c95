// Line-by-line reasoning over candidate sets held as bit masks.
#include "puzzle/LineReasoning.h"

#include <bit>

namespace crossnumber {

namespace {

// Every digit that some filling of the line's open cells puts into each of them. `open` lists them,
// `count` of them, from `next` on; `used` holds the line's known digits and the digits placed so far,
// `left` what the remaining cells must add up to.
struct LineSearch {
  const CandidateGrid& candidates;
  LineFillings& result;
  std::array<int, 5> placed{};

  void fill(int next, DigitMask used, int left) {
    const int count = result.count;
    if (next == count) {
      if (left != 0) return;
      for (int k = 0; k < count; ++k) result.supported[k] |= digitBit(placed[k]);
      return;
    }
    const DigitMask choices = candidates[result.open[next]] & static_cast<DigitMask>(~used);
    if (next == count - 1) {
      // The last cell's digit is what is left of the sum.
      if (left >= 1 && left <= 9 && (choices & digitBit(left)) != 0) {
        placed[next] = left;
        fill(next + 1, used, 0);
      }
      return;
    }
    for (int digit = 1; digit <= 9 && digit < left; ++digit) {
      if ((choices & digitBit(digit)) == 0) continue;
      placed[next] = digit;
      fill(next + 1, static_cast<DigitMask>(used | digitBit(digit)), left - digit);
    }
  }
};

KnownCells givenCells() {
  KnownCells known = 0;
  for (int cell = 0; cell < 25; ++cell)
    if (!isHidden(cell / 5 + 1, cell % 5 + 1)) known |= 1U << cell;
  return known;
}

}  // namespace

std::array<GridLine, 10> gridLinesOf(const PuzzleData& puzzle) {
  std::array<GridLine, 10> lines{};
  for (int i = 0; i < 5; ++i) {
    lines[i] = {true, i + 1, {}, puzzle.rowTotals[i]};
    lines[5 + i] = {false, i + 1, {}, puzzle.columnTotals[i]};
    for (int j = 0; j < 5; ++j) {
      lines[i].cells[j] = 5 * i + j;
      lines[5 + i].cells[j] = 5 * j + i;
    }
  }
  return lines;
}

LineFillings lineFillings(const CandidateGrid& candidates, KnownCells known, const GridLine& line) {
  LineFillings result;
  DigitMask knownDigits = 0;
  result.sum = line.total;
  for (int cell : line.cells) {
    if ((known & (1U << cell)) == 0) {
      result.open[result.count++] = cell;
    } else {
      knownDigits = static_cast<DigitMask>(knownDigits | candidates[cell]);
      result.sum -= std::countr_zero(candidates[cell]);
    }
  }
  LineSearch search{candidates, result};
  if (result.count > 0) search.fill(0, knownDigits, result.sum);
  return result;
}

bool narrowByLines(const PuzzleData& puzzle, CandidateGrid& candidates, KnownCells known) {
  const std::array<GridLine, 10> lines = gridLinesOf(puzzle);
  for (bool changed = true; changed;) {
    changed = false;
    for (const GridLine& line : lines) {
      const LineFillings fillings = lineFillings(candidates, known, line);
      for (int k = 0; k < fillings.count; ++k) {
        DigitMask& kept = candidates[fillings.open[k]];
        if ((kept & fillings.supported[k]) != kept) {
          kept &= fillings.supported[k];
          changed = true;
        }
        if (kept == 0) return false;
      }
    }
  }
  return true;
}

std::optional<DigitGrid> solveByLineReasoning(const PuzzleData& puzzle) {
  const KnownCells known = givenCells();
  CandidateGrid candidates{};
  for (int cell = 0; cell < 25; ++cell)
    candidates[cell] = (known & (1U << cell)) != 0 ? digitBit(puzzle.solution[cell / 5][cell % 5]) : allDigits;
  if (!narrowByLines(puzzle, candidates, known)) return std::nullopt;

  DigitGrid grid{};
  for (int cell = 0; cell < 25; ++cell) {
    if (std::popcount(candidates[cell]) != 1) return std::nullopt;
    grid[cell / 5][cell % 5] = std::countr_zero(candidates[cell]);
  }
  return grid;
}

}  // namespace crossnumber
