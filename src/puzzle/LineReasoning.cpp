// Line-by-line reasoning over candidate sets held as bit masks (bit d for digit d).
#include "puzzle/LineReasoning.h"

#include <bit>
#include <cstdint>

namespace crossnumber {

namespace {

using Mask = uint16_t;
constexpr Mask allDigits = 0x3FE;  // bits 1 to 9

struct Line {
  std::array<int, 5> cells{};  // row-major indices 0-24
  int total = 0;
};

std::array<Line, 10> linesOf(const PuzzleData& puzzle) {
  std::array<Line, 10> lines{};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      lines[i].cells[j] = 5 * i + j;      // grid row i + 1
      lines[5 + i].cells[j] = 5 * j + i;  // grid column i + 1
    }
    lines[i].total = puzzle.rowTotals[i];
    lines[5 + i].total = puzzle.columnTotals[i];
  }
  return lines;
}

// Every digit that some filling of the line's hidden cells puts into each of them. `open` lists the
// hidden cells of the line, `count` of them, from `next` on; `used` holds the line's givens and the
// digits placed so far, `left` what the remaining cells must add up to.
struct LineSearch {
  const std::array<Mask, 25>& candidates;
  std::array<int, 5> open{};
  int count = 0;
  std::array<int, 5> placed{};
  std::array<Mask, 5> supported{};

  void fill(int next, Mask used, int left) {
    if (next == count) {
      if (left != 0) return;
      for (int k = 0; k < count; ++k) supported[k] |= static_cast<Mask>(1U << placed[k]);
      return;
    }
    const Mask choices = candidates[open[next]] & static_cast<Mask>(~used);
    if (next == count - 1) {
      // The last cell's digit is what is left of the sum.
      if (left >= 1 && left <= 9 && (choices & (1U << left)) != 0) {
        placed[next] = left;
        fill(next + 1, used, 0);
      }
      return;
    }
    for (int digit = 1; digit <= 9 && digit < left; ++digit) {
      if ((choices & (1U << digit)) == 0) continue;
      placed[next] = digit;
      fill(next + 1, static_cast<Mask>(used | (1U << digit)), left - digit);
    }
  }
};

}  // namespace

std::optional<DigitGrid> solveByLineReasoning(const PuzzleData& puzzle) {
  std::array<Mask, 25> candidates{};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      candidates[5 * r + c] = isHidden(r + 1, c + 1) ? allDigits : static_cast<Mask>(1U << puzzle.solution[r][c]);

  const std::array<Line, 10> lines = linesOf(puzzle);
  for (bool changed = true; changed;) {
    changed = false;
    for (const Line& line : lines) {
      LineSearch search{candidates};
      Mask givens = 0;
      int left = line.total;
      for (int cell : line.cells) {
        if (isHidden(cell / 5 + 1, cell % 5 + 1)) {
          search.open[search.count++] = cell;
        } else {
          givens = static_cast<Mask>(givens | candidates[cell]);
          left -= std::countr_zero(candidates[cell]);
        }
      }
      search.fill(0, givens, left);
      for (int k = 0; k < search.count; ++k) {
        Mask& kept = candidates[search.open[k]];
        if ((kept & search.supported[k]) != kept) {
          kept &= search.supported[k];
          changed = true;
        }
        if (kept == 0) return std::nullopt;  // the givens and totals contradict each other
      }
    }
  }

  DigitGrid grid{};
  for (int cell = 0; cell < 25; ++cell) {
    if (std::popcount(candidates[cell]) != 1) return std::nullopt;
    grid[cell / 5][cell % 5] = std::countr_zero(candidates[cell]);
  }
  return grid;
}

}  // namespace crossnumber
