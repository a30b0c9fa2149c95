// Solvers of the tests' own, written plainly and sharing nothing with the game's generator: an
// exhaustive count of completions and line-by-line reasoning over candidate sets.
#pragma once

#include <array>
#include <bitset>
#include <utility>
#include <vector>

#include "puzzle/PuzzleData.h"

namespace crossnumber::testing_solvers {

using Grid = std::array<std::array<int, 5>, 5>;

// The hidden cells of the record's pattern, as (row, column) from 0, in reading order.
inline std::vector<std::pair<int, int>> hiddenPositions() {
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if ((r + c) % 2 == 1) cells.emplace_back(r, c);
  return cells;
}

// Counts the completions of the hidden cells (up to `limit`) by trying every digit in every cell, in
// reading order, except that a cell that is the last open one of its row or column can only hold what
// that line's total leaves.
class ExhaustiveCounter {
 public:
  explicit ExhaustiveCounter(const PuzzleData& puzzle) : puzzle_(puzzle), cells_(hiddenPositions()) {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) grid_[r][c] = (r + c) % 2 == 1 ? 0 : puzzle.solution[r][c];
  }

  int count(int limit) {
    limit_ = limit;
    found_ = 0;
    search(0);
    return found_;
  }
  const Grid& firstFound() const { return first_; }

 private:
  bool fits(int r, int c, int digit) const {
    for (int k = 0; k < 5; ++k)
      if (grid_[r][k] == digit || grid_[k][c] == digit) return false;
    return true;
  }
  // What the line still needs, and whether (r, c) is its last open cell.
  std::pair<int, bool> rowNeed(int r, int c) const {
    int sum = 0, open = 0;
    for (int k = 0; k < 5; ++k) {
      sum += grid_[r][k];
      open += (grid_[r][k] == 0 && k != c) ? 1 : 0;
    }
    return {puzzle_.rowTotals[r] - sum, open == 0};
  }
  std::pair<int, bool> columnNeed(int r, int c) const {
    int sum = 0, open = 0;
    for (int k = 0; k < 5; ++k) {
      sum += grid_[k][c];
      open += (grid_[k][c] == 0 && k != r) ? 1 : 0;
    }
    return {puzzle_.columnTotals[c] - sum, open == 0};
  }

  void search(std::size_t next) {
    if (found_ >= limit_) return;
    if (next == cells_.size()) {
      if (found_++ == 0) first_ = grid_;
      return;
    }
    auto [r, c] = cells_[next];
    auto [rowLeft, rowLast] = rowNeed(r, c);
    auto [columnLeft, columnLast] = columnNeed(r, c);
    for (int digit = 1; digit <= 9; ++digit) {
      if ((rowLast && digit != rowLeft) || (columnLast && digit != columnLeft)) continue;
      if (digit >= rowLeft + (rowLast ? 1 : 0) || digit >= columnLeft + (columnLast ? 1 : 0)) continue;
      if (!fits(r, c, digit)) continue;
      grid_[r][c] = digit;
      search(next + 1);
      grid_[r][c] = 0;
    }
  }

  const PuzzleData& puzzle_;
  std::vector<std::pair<int, int>> cells_;
  Grid grid_{};
  Grid first_{};
  int limit_ = 0;
  int found_ = 0;
};

// Line-by-line reasoning written plainly: candidate sets per cell, every filling of each line tried.
inline bool lineReasoningSolves(const PuzzleData& puzzle) {
  using Digits = std::bitset<10>;
  std::array<std::array<Digits, 5>, 5> candidates{};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      if ((r + c) % 2 == 1)
        candidates[r][c] = Digits(0x3FE);
      else
        candidates[r][c].set(static_cast<std::size_t>(puzzle.solution[r][c]));
    }
  struct Place {
    int r, c;
  };
  auto strike = [&](const std::vector<Place>& line, int total) {
    std::vector<Place> open;
    Digits givens;
    for (const Place& p : line) {
      if ((p.r + p.c) % 2 == 1) {
        open.push_back(p);
      } else {
        givens.set(static_cast<std::size_t>(puzzle.solution[p.r][p.c]));
        total -= puzzle.solution[p.r][p.c];
      }
    }
    std::vector<Digits> seen(open.size());
    std::vector<int> digits(open.size());
    auto tryAll = [&](auto& self, std::size_t k, Digits used, int sum) -> void {
      if (k == open.size()) {
        if (sum == total)
          for (std::size_t i = 0; i < k; ++i) seen[i].set(static_cast<std::size_t>(digits[i]));
        return;
      }
      for (int d = 1; d <= 9; ++d) {
        if (!candidates[open[k].r][open[k].c].test(d) || used.test(d) || sum + d > total) continue;
        digits[k] = d;
        Digits more = used;
        self(self, k + 1, more.set(static_cast<std::size_t>(d)), sum + d);
      }
    };
    tryAll(tryAll, 0, givens, 0);
    bool changed = false;
    for (std::size_t i = 0; i < open.size(); ++i) {
      Digits& cell = candidates[open[i].r][open[i].c];
      if ((cell & seen[i]) != cell) changed = true;
      cell &= seen[i];
    }
    return changed;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < 5; ++i) {
      std::vector<Place> row, column;
      for (int k = 0; k < 5; ++k) {
        row.push_back({i, k});
        column.push_back({k, i});
      }
      changed = strike(row, puzzle.rowTotals[i]) || changed;
      changed = strike(column, puzzle.columnTotals[i]) || changed;
    }
  }
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (candidates[r][c].count() != 1 || !candidates[r][c].test(static_cast<std::size_t>(puzzle.solution[r][c])))
        return false;
  return true;
}

}  // namespace crossnumber::testing_solvers
