// The puzzle record: its rules hold, the hidden-cell table and both look-ups agree with the grid, and
// the givens with the totals leave exactly one way to fill the hidden cells.
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <set>
#include <vector>

#include "puzzle/EntrySlots.h"
#include "puzzle/PuzzleData.h"

using namespace crossnumber;

namespace {

using Grid = std::array<std::array<int, 5>, 5>;

TEST(PuzzleDataTest, SolutionUsesDigitsOneToNineWithoutRepeatsAndMatchesItsTotals) {
  const Grid& s = puzzleData.solution;
  for (int i = 0; i < 5; ++i) {
    std::set<int> inRow, inColumn;
    int rowSum = 0, columnSum = 0;
    for (int j = 0; j < 5; ++j) {
      EXPECT_GE(s[i][j], 1);
      EXPECT_LE(s[i][j], 9);
      inRow.insert(s[i][j]);
      inColumn.insert(s[j][i]);
      rowSum += s[i][j];
      columnSum += s[j][i];
    }
    EXPECT_EQ(inRow.size(), 5u) << "repeat in grid row " << i + 1;
    EXPECT_EQ(inColumn.size(), 5u) << "repeat in grid column " << i + 1;
    EXPECT_EQ(puzzleData.rowTotals[i], rowSum);
    EXPECT_EQ(puzzleData.columnTotals[i], columnSum);
    EXPECT_GE(puzzleData.rowTotals[i], 10);  // every total shows as two characters
    EXPECT_GE(puzzleData.columnTotals[i], 10);
  }
}

TEST(PuzzleDataTest, TheGivensAreThoseOfPuzzleFive) {
  // 0 marks a hidden cell.
  const Grid givens = {{{6, 0, 4, 0, 7}, {0, 8, 0, 4, 0}, {8, 0, 3, 0, 6}, {0, 4, 0, 7, 0}, {4, 0, 8, 0, 5}}};
  int hidden = 0;
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) {
      EXPECT_EQ(isHidden(r, c), givens[r - 1][c - 1] == 0) << r << "," << c;
      if (isHidden(r, c))
        ++hidden;
      else
        EXPECT_EQ(puzzleData.solution[r - 1][c - 1], givens[r - 1][c - 1]) << r << "," << c;
    }
  EXPECT_EQ(hidden, 12);
}

TEST(PuzzleDataTest, HiddenCellTableListsTheHiddenCellsInReadingOrder) {
  struct Row {
    int slot, gridRow, gridColumn, textRow, textColumn;
  };
  const Row expected[] = {{1, 1, 2, 7, 11},  {2, 1, 4, 7, 19},   {3, 2, 1, 9, 7},    {4, 2, 3, 9, 15},
                          {5, 2, 5, 9, 23},  {6, 3, 2, 11, 11},  {7, 3, 4, 11, 19},  {8, 4, 1, 13, 7},
                          {9, 4, 3, 13, 15}, {10, 4, 5, 13, 23}, {11, 5, 2, 15, 11}, {12, 5, 4, 15, 19}};
  for (std::size_t i = 0; i < 12; ++i) {
    const HiddenCell& cell = hiddenCells[i];
    const Row& e = expected[i];
    SCOPED_TRACE(e.slot);
    EXPECT_EQ(cell.slot, e.slot);
    EXPECT_EQ(cell.gridRow, e.gridRow);
    EXPECT_EQ(cell.gridColumn, e.gridColumn);
    EXPECT_EQ(cell.textRow, e.textRow);
    EXPECT_EQ(cell.textColumn, e.textColumn);
    EXPECT_EQ(cell.textRow, 5 + 2 * cell.gridRow);
    EXPECT_EQ(cell.textColumn, 3 + 4 * cell.gridColumn);
    EXPECT_TRUE(isHidden(cell.gridRow, cell.gridColumn));
    EXPECT_EQ(&hiddenCellBySlot(e.slot), &cell);
  }
}

TEST(PuzzleDataTest, TextPositionLookupFindsExactlyTheTwelveHiddenCells) {
  // Every position of the graphics text layer and a margin around it: only the twelve cells give a slot,
  // and each slot comes back from its own cell's position.
  std::vector<int> found;
  for (int row = -1; row <= 32; ++row)
    for (int column = -1; column <= 82; ++column)
      if (auto slot = slotAtTextPosition(row, column)) {
        found.push_back(*slot);
        const HiddenCell& cell = hiddenCellBySlot(*slot);
        EXPECT_EQ(cell.textRow, row);
        EXPECT_EQ(cell.textColumn, column);
      }
  EXPECT_EQ(found, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  // The given cells, at their own text positions, have no slot.
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c)
      if (!isHidden(r, c)) {
        EXPECT_FALSE(slotAtTextPosition(5 + 2 * r, 3 + 4 * c)) << r << "," << c;
      }
}

// Counts the fillings of the hidden cells (digits 1-9, no repeat in any row or column) that match all ten
// totals, stopping at `limit`. Each row and column is checked for its total as soon as it is complete,
// and a partial sum that can no longer reach its total cuts the branch.
class FillingSearch {
 public:
  explicit FillingSearch(int limit) : limit_(limit) {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        if (isHidden(r + 1, c + 1)) {
          grid_[r][c] = 0;
          hidden_.push_back({r, c});
          ++openInRow_[r];
          ++openInColumn_[c];
        } else {
          place(r, c, puzzleData.solution[r][c]);
        }
      }
  }

  int run() {
    search(0);
    return count_;
  }
  const Grid& firstFound() const { return first_; }

 private:
  struct Cell {
    int r, c;
  };

  void place(int r, int c, int d) {
    grid_[r][c] = d;
    rowSum_[r] += d;
    columnSum_[c] += d;
    rowUsed_[r].set(d);
    columnUsed_[c].set(d);
  }
  void unplace(int r, int c, int d) {
    grid_[r][c] = 0;
    rowSum_[r] -= d;
    columnSum_[c] -= d;
    rowUsed_[r].reset(d);
    columnUsed_[c].reset(d);
  }
  static bool reachable(int sum, int open, int total) { return sum + open <= total && sum + 9 * open >= total; }

  void search(std::size_t next) {
    if (count_ >= limit_) return;
    if (next == hidden_.size()) {
      if (count_++ == 0) first_ = grid_;
      return;
    }
    auto [r, c] = hidden_[next];
    --openInRow_[r];
    --openInColumn_[c];
    for (int d = 1; d <= 9; ++d) {
      if (rowUsed_[r][d] || columnUsed_[c][d]) continue;
      place(r, c, d);
      if (reachable(rowSum_[r], openInRow_[r], puzzleData.rowTotals[r]) &&
          reachable(columnSum_[c], openInColumn_[c], puzzleData.columnTotals[c]))
        search(next + 1);
      unplace(r, c, d);
    }
    ++openInRow_[r];
    ++openInColumn_[c];
  }

  int limit_;
  int count_ = 0;
  Grid grid_{};
  Grid first_{};
  std::vector<Cell> hidden_;
  std::array<int, 5> rowSum_{}, columnSum_{}, openInRow_{}, openInColumn_{};
  std::array<std::bitset<10>, 5> rowUsed_{}, columnUsed_{};
};

TEST(PuzzleDataTest, GivensAndTotalsAllowOnlyTheStoredSolution) {
  FillingSearch search(2);  // a second filling is enough to disprove uniqueness
  EXPECT_EQ(search.run(), 1);
  EXPECT_EQ(search.firstFound(), puzzleData.solution);
}

TEST(EntrySlotsTest, SlotsStartEmptyAndKeepWhatWasLastStored) {
  EntrySlots slots;
  for (int k = 0; k <= 12; ++k) EXPECT_EQ(slots.get(k), "") << k;
  slots.set(4, "7");
  slots.set(4, " ");
  slots.set(9, "3");
  EXPECT_EQ(slots.get(4), " ");
  EXPECT_EQ(slots.get(9), "3");
  for (int k : {0, 1, 3, 5, 8, 10, 12}) EXPECT_EQ(slots.get(k), "") << k;
}

}  // namespace
