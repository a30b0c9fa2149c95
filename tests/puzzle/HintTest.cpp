// The hint finder: hints alone solve every puzzle of the series from the empty board, each hint's line
// true of the solution by a plain search of the test's own, and a wrong entry named before any reasoning.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "puzzle/Hint.h"
#include "puzzle/PuzzleSeries.h"

using namespace crossnumber;

namespace {

// Only for hidden cells: the lookup's result is dereferenced unchecked, so a caller that may hold
// a given asks isHidden first, as boardDigit does.
int slotOf(GridCell cell) { return *slotAtTextPosition(textRowOf(cell.row), textColumnOf(cell.column)); }

// Cells count from 1, the solution's arrays from 0.
int solutionAt(const PuzzleData& puzzle, GridCell cell) { return puzzle.solution[cell.row - 1][cell.column - 1]; }

// The cells come in order along the line, so the cell at place k has index k - 1. digitsThatFit
// and digitsTheLineLeaves index their results by this.
std::vector<GridCell> lineCells(bool inRow, int number) {
  std::vector<GridCell> cells;
  for (int k = 1; k <= gridSize; ++k) cells.push_back(inRow ? GridCell{number, k} : GridCell{k, number});
  return cells;
}

// The digit on the board: a given, a digit entry, or 0.
int boardDigit(const PuzzleData& puzzle, const EntrySlots& slots, GridCell cell) {
  if (!isHidden(cell.row, cell.column)) return solutionAt(puzzle, cell);
  const std::string& entry = slots.get(slotOf(cell));
  // A blank entry gives 0 like no entry at all, so the searches below treat a blanked cell as
  // open.
  return entry.size() == 1 && entry[0] >= '1' && entry[0] <= '9' ? entry[0] - '0' : 0;
}

using Allowed = std::function<bool(GridCell, int)>;

// Every digit each empty cell of the line takes in some filling of the line's empty cells: different
// digits, none already in the line, each allowed in its cell, adding up to the line's total less the
// digits on the board. Tried plainly, every digit in every cell; indexed by the cell's place in the line.
std::vector<std::vector<int>> digitsThatFit(const PuzzleData& puzzle, const EntrySlots& slots, bool inRow, int number,
                                            const Allowed& allowed) {
  std::vector<GridCell> cells = lineCells(inRow, number);
  std::vector<int> used;
  // Starts as the line's full total; each digit on the board is taken off below, which leaves what
  // the open cells must add up to.
  int sum = inRow ? puzzle.rowTotals[number - 1] : puzzle.columnTotals[number - 1];
  for (GridCell cell : cells)
    if (int digit = boardDigit(puzzle, slots, cell)) {
      used.push_back(digit);
      sum -= digit;
    }
  std::vector<std::vector<int>> found(gridSize);
  // 0 marks a place without a tried digit. Cells already filled on the board keep it throughout,
  // so their lists in the result stay empty.
  std::vector<int> placed(gridSize, 0);
  // The lambda is handed itself as self, because a lambda declared with auto cannot name itself
  // inside its own body.
  auto tryAll = [&](auto& self, std::size_t k, int total) -> void {
    if (k == cells.size()) {
      // The sum is tested only once every cell is passed, with no cutting short on the way:
      // slower, but with less to get wrong.
      if (total != sum) return;
      for (std::size_t i = 0; i < cells.size(); ++i)
        if (placed[i] != 0 && std::find(found[i].begin(), found[i].end(), placed[i]) == found[i].end())
          found[i].push_back(placed[i]);
      return;
    }
    if (boardDigit(puzzle, slots, cells[k]) != 0) return self(self, k + 1, total);
    for (int digit = 1; digit <= 9; ++digit) {
      if (std::find(used.begin(), used.end(), digit) != used.end() || !allowed(cells[k], digit)) continue;
      // Looks through the whole line's tried digits; the zeros of untried places never match, as
      // digits start at 1.
      if (std::find(placed.begin(), placed.end(), digit) != placed.end()) continue;
      placed[k] = digit;
      self(self, k + 1, total + digit);
      // Without this reset the last digit tried here would still count as placed when an earlier
      // cell moves on, and would wrongly be barred there.
      placed[k] = 0;
    }
  };
  tryAll(tryAll, 0, 0);
  // Digits are found in the order of the fillings, so they are sorted to give a result that can be
  // compared.
  for (auto& digits : found) std::sort(digits.begin(), digits.end());
  return found;
}

// A digit is left for an empty cell when neither its row nor its column shows it.
Allowed leftOnBoard(const PuzzleData& puzzle, const EntrySlots& slots) {
  // Holds references and reads the board at each call, so puzzle and slots must outlive the
  // returned function. An open cell shows 0, so it never rules out a digit itself.
  return [&puzzle, &slots](GridCell cell, int digit) {
    for (int k = 1; k <= gridSize; ++k)
      if (boardDigit(puzzle, slots, {cell.row, k}) == digit || boardDigit(puzzle, slots, {k, cell.column}) == digit)
        return false;
    return true;
  };
}

// What the hint's line lets its cell hold, with the helper line's fillings first where it names one.
std::vector<int> digitsTheLineLeaves(const PuzzleData& puzzle, const EntrySlots& slots, const Hint& hint) {
  Allowed allowed = leftOnBoard(puzzle, slots);
  if (hint.helperNumber != 0) {
    // Worked out with the plain board rule, before allowed is replaced below.
    const auto helperFits = digitsThatFit(puzzle, slots, hint.helperIsRow, hint.helperNumber, allowed);
    // left is a copy of the old rule. Capturing allowed by reference would make the new function
    // call itself without end.
    allowed = [left = allowed, helperFits, &hint](GridCell cell, int digit) {
      if (!left(cell, digit)) return false;
      // Only the cell where the helper crosses the line is narrowed. With row 3 and helper column
      // 4 that is cell (3,4), looked up at index 2, its row less one; the line's other cells keep
      // the plain rule.
      const bool inHelper = (hint.helperIsRow ? cell.row : cell.column) == hint.helperNumber;
      if (!inHelper) return true;
      const auto& fits = helperFits[static_cast<std::size_t>((hint.helperIsRow ? cell.column : cell.row) - 1)];
      return std::find(fits.begin(), fits.end(), digit) != fits.end();
    };
  }
  const int place = hint.inRow ? hint.cell.column : hint.cell.row;
  return digitsThatFit(puzzle, slots, hint.inRow, hint.lineNumber, allowed)[static_cast<std::size_t>(place - 1)];
}

// Checks that a hint for a right board is true of the solution.
void checkSettledHint(const PuzzleData& puzzle, const EntrySlots& slots, const Hint& hint) {
  // A failed ASSERT leaves only this function, not the test, so solveByHints asks HasFatalFailure
  // before it goes on.
  ASSERT_EQ(hint.kind, HintKind::settled) << hintReason(hint);
  ASSERT_TRUE(isHidden(hint.cell.row, hint.cell.column));
  ASSERT_EQ(boardDigit(puzzle, slots, hint.cell), 0) << "the cell already holds its digit";
  ASSERT_EQ(hint.inRow ? hint.cell.row : hint.cell.column, hint.lineNumber) << "the cell is not in the line";
  EXPECT_EQ(hint.digit, solutionAt(puzzle, hint.cell)) << hintReason(hint);
  // Taken from the solution, not from the totals, so the hint's own sum is checked by another way.
  // The two agree because the entries on the board are right.
  int openSum = 0, openCells = 0;
  for (GridCell cell : lineCells(hint.inRow, hint.lineNumber))
    if (boardDigit(puzzle, slots, cell) == 0) {
      openSum += solutionAt(puzzle, cell);
      ++openCells;
    }
  EXPECT_EQ(hint.openSum, openSum) << hintReason(hint);
  EXPECT_EQ(hint.openCells, openCells) << hintReason(hint);
  // A hint marked afterNarrowing is not put to this one-line search, which knows at most one
  // helper; its digit has still been held against the solution above.
  if (!hint.afterNarrowing) {
    EXPECT_EQ(digitsTheLineLeaves(puzzle, slots, hint), std::vector<int>{hint.digit}) << hintReason(hint);
  }
  if (hint.helperNumber != 0) {
    EXPECT_NE(hint.helperIsRow, hint.inRow) << "the helper does not cross the line";
  }
  EXPECT_LE(static_cast<int>(hintReason(hint).size()), hintReasonWidth) << hintReason(hint);
  EXPECT_LE(static_cast<int>(hintDetail(hint).size()), hintReasonWidth) << hintDetail(hint);
  if (hint.helperNumber != 0) {
    EXPECT_EQ(hintDetail(hint), std::string("once ") + (hint.helperIsRow ? "row " : "column ") +
                                    std::to_string(hint.helperNumber) + " rules some out");
  }
  // The detail is there exactly when the line alone does not settle the digit: with a helper or
  // after narrowing.
  EXPECT_EQ(hintDetail(hint).empty(), hint.helperNumber == 0 && !hint.afterNarrowing) << hintDetail(hint);
  const std::string line = (hint.inRow ? "Row " : "Column ") + std::to_string(hint.lineNumber) + ": ";
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(hintReason(hint).rfind(line, 0), 0U) << hintReason(hint);
  const std::string digit = std::to_string(hint.digit);
  // With one open cell the total gives the digit outright; with more, the reason names the sum
  // they share. In puzzle five, column 3 has 7 and 5 open: first "only 7 left makes 12", then "its
  // total leaves 5".
  EXPECT_EQ(hintReason(hint), line + (openCells == 1 ? "its total leaves " + digit
                                                     : "only " + digit + " left makes " + std::to_string(openSum)));
}

// What one game took: key presses, and how many hints leaned on a helper line or on earlier
// narrowing.
struct HintedGame {
  int presses = 0;
  int withHelper = 0;
  int afterNarrowing = 0;
};

// H until no hint is left, each hint's digit entered by a second H.
HintedGame solveByHints(const PuzzleData& puzzle, EntrySlots& slots) {
  HintedGame game;
  // One round more than there are hidden cells: twelve hints fill the board and the thirteenth
  // round finds none. The bound also ends the loop should the hints never run out.
  for (int round = 0; round <= hiddenCellCount; ++round) {
    std::optional<Hint> hint = findHint(puzzle, slots);
    if (!hint) break;
    game.presses += 2;
    checkSettledHint(puzzle, slots, *hint);
    // Stops before the digit is entered, since slotOf needs a hidden cell and a failed check may
    // mean the hint does not name one.
    if (testing::Test::HasFatalFailure()) break;
    game.withHelper += hint->helperNumber != 0 ? 1 : 0;
    game.afterNarrowing += hint->afterNarrowing ? 1 : 0;
    slots.set(slotOf(hint->cell), std::string(1, static_cast<char>('0' + hint->digit)));
  }
  return game;
}

void expectSolved(const PuzzleData& puzzle, const EntrySlots& slots) {
  for (const HiddenCell& cell : hiddenCells)
    EXPECT_EQ(slots.get(cell.slot),
              std::string(1, static_cast<char>('0' + puzzle.solution[cell.gridRow - 1][cell.gridColumn - 1])))
        << "slot " << cell.slot;
}

TEST(HintTest, HintsAloneSolveTheseFromTheEmptyBoardInTwentyFourPresses) {
  for (int number : {1, 2, 5, 100, 777, 1234, 1654, 1656, 5000, 8191, 9998, 9999}) {
    SCOPED_TRACE(testing::Message() << "#" << number);
    const PuzzleData puzzle = seriesPuzzle(number).data;
    EntrySlots slots;
    const HintedGame game = solveByHints(puzzle, slots);
    // Two presses for each of the twelve cells. Together with expectSolved this means one hint per
    // cell, none repeated.
    EXPECT_LE(game.presses, 2 * hiddenCellCount);
    expectSolved(puzzle, slots);
  }
}

// The words a player reads, pinned for the published puzzle: every hint from the empty board.
TEST(HintTest, HintsOfPuzzleFive) {
  EntrySlots slots;
  std::vector<std::string> shown;
  while (std::optional<Hint> hint = findHint(puzzleData, slots)) {
    shown.push_back(hintReason(*hint) + (hintDetail(*hint).empty() ? "" : " / " + hintDetail(*hint)));
    slots.set(slotOf(hint->cell), std::string(1, static_cast<char>('0' + hint->digit)));
    // Ends the test at a thirteenth hint, so a finder that keeps giving hints cannot loop forever.
    ASSERT_LE(shown.size(), 12U);
  }
  // The order is pinned as well as the words. In row 3, 1 and 5 are open and make 6; the 1 is
  // settled only once column 4 has narrowed the row's other open cell, and then the total leaves
  // 5.
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Column 3: only 7 left makes 12",
                       "Column 3: its total leaves 5",
                       "Row 2: only 5 left makes 6",
                       "Row 2: its total leaves 1",
                       "Column 1: its total leaves 9",
                       "Row 4: its total leaves 8",
                       "Row 3: only 1 left makes 6 / once column 4 rules some out",
                       "Row 3: its total leaves 5",
                       "Row 1: only 5 left makes 14",
                       "Row 1: its total leaves 9",
                       "Column 2: its total leaves 9",
                       "Row 5: its total leaves 3",
                   }));
}

TEST(HintTest, AWrongEntryIsNamedBeforeAnyReasoning) {
  // A digit that differs from the solution whatever cell (2,3) holds: 9, or 8 if the solution has
  // 9.
  const int wrongDigit = puzzleData.solution[1][2] == 9 ? 8 : 9;
  struct Case {
    const char* name;
    std::vector<std::pair<GridCell, int>> entries;  // 0: the solution's digit
    GridCell named;
  };
  // In the third case 1 + d % 9 also always gives another digit: 8 becomes 9, and 9 becomes 1. The
  // later cell (4,5) is entered first, so the order of entry cannot pass for reading order.
  const std::vector<Case> cases = {
      {"one wrong entry on an empty board", {{{2, 3}, wrongDigit}}, {2, 3}},
      {"a wrong entry among right ones", {{{1, 2}, 0}, {{2, 3}, wrongDigit}, {{5, 4}, 0}}, {2, 3}},
      {"the first of two in reading order",
       {{{4, 5}, 1 + puzzleData.solution[3][4] % 9}, {{2, 3}, wrongDigit}},
       {2, 3}},
      {"every other cell right", {}, {2, 3}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EntrySlots slots;
    // An empty list stands for the full board: every cell gets its right digit, then (2,3) is
    // overwritten with the wrong one.
    if (test.entries.empty()) {
      for (const HiddenCell& cell : hiddenCells)
        slots.set(cell.slot,
                  std::string(1, static_cast<char>('0' + puzzleData.solution[cell.gridRow - 1][cell.gridColumn - 1])));
      slots.set(slotOf({2, 3}), std::string(1, static_cast<char>('0' + wrongDigit)));
    }
    for (auto [cell, digit] : test.entries)
      slots.set(slotOf(cell), std::string(1, static_cast<char>('0' + (digit ? digit : solutionAt(puzzleData, cell)))));
    std::optional<Hint> hint = findHint(puzzleData, slots);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->kind, HintKind::wrongEntry);
    EXPECT_EQ(hint->cell, test.named);
    // For a wrong entry the hint carries the digit that stands on the board, not the right one.
    EXPECT_EQ(hint->digit, boardDigit(puzzleData, slots, test.named));
    EXPECT_EQ(hintReason(*hint), "Row " + std::to_string(test.named.row) + ", column " +
                                     std::to_string(test.named.column) + ": " + std::to_string(hint->digit) +
                                     " is wrong");
    // Blanked, the wrong entry is open again: the next hint names the next wrong entry, else reasons from
    // the right ones.
    slots.set(slotOf(test.named), " ");
    hint = findHint(puzzleData, slots);
    ASSERT_TRUE(hint);
    // Only the case with two wrong entries comes here, with (4,5) named next; in the others no
    // wrong entry is left. The next one named must lie later in reading order.
    if (hint->kind == HintKind::wrongEntry) {
      EXPECT_NE(boardDigit(puzzleData, slots, hint->cell), solutionAt(puzzleData, hint->cell));
      EXPECT_TRUE(hint->cell.row > test.named.row ||
                  (hint->cell.row == test.named.row && hint->cell.column > test.named.column));
    } else {
      checkSettledHint(puzzleData, slots, *hint);
    }
  }
}

TEST(HintTest, NoHintOnASolvedBoardAndBlanksCountAsEmpty) {
  EntrySlots slots;
  // Blanks are stored entries, unlike the untouched slots of a new EntrySlots, yet both boards
  // must give the same first hint.
  for (const HiddenCell& cell : hiddenCells) slots.set(cell.slot, " ");
  std::optional<Hint> fromBlanks = findHint(puzzleData, slots);
  EXPECT_EQ(fromBlanks, findHint(puzzleData, EntrySlots{}));
  solveByHints(puzzleData, slots);
  expectSolved(puzzleData, slots);
  EXPECT_FALSE(findHint(puzzleData, slots));
}

// Every number of the series, in blocks that CTest runs side by side.
constexpr int blockSize = 1000;

// The parameter is the first puzzle number of a block.
class HintSeriesTest : public testing::TestWithParam<int> {};

TEST_P(HintSeriesTest, HintsAloneSolveEveryPuzzleFromTheEmptyBoard) {
  // The last block is cut off at the end of the series.
  const int first = GetParam(), last = std::min(first + blockSize - 1, lastPuzzleNumber);
  int withHelper = 0, afterNarrowing = 0;
  for (int number = first; number <= last; ++number) {
    SCOPED_TRACE(testing::Message() << "#" << number);
    const PuzzleData puzzle = seriesPuzzle(number).data;
    EntrySlots slots;
    const HintedGame game = solveByHints(puzzle, slots);
    // An ASSERT here, so a block stops at the first puzzle that takes too many presses.
    ASSERT_LE(game.presses, 2 * hiddenCellCount);
    ASSERT_NO_FATAL_FAILURE(expectSolved(puzzle, slots));
    withHelper += game.withHelper;
    afterNarrowing += game.afterNarrowing;
  }
  // The two counts go into the test report for information; no check depends on them.
  RecordProperty("hintsWithHelper", withHelper);
  RecordProperty("hintsAfterNarrowing", afterNarrowing);
}

// Range leaves out its end, hence the + 1, so that a block starting on the last number would still
// be run. The name carries the block's first number, which keeps the names distinct.
INSTANTIATE_TEST_SUITE_P(Numbers, HintSeriesTest, testing::Range(firstPuzzleNumber, lastPuzzleNumber + 1, blockSize),
                         [](const testing::TestParamInfo<int>& info) { return "from" + std::to_string(info.param); });

}  // namespace
