// Every puzzle of the series, 1 to 9999, checked with solvers of the test's own: the rules of the record
// hold, an exhaustive search finds exactly one completion of the hidden cells, and line-by-line
// reasoning reaches it without a guess. The numbers are split into blocks so CTest runs them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>

#include "puzzle/PlainSolvers.h"
#include "puzzle/PuzzleData.h"
#include "puzzle/PuzzleSeries.h"

using namespace crossnumber;
using namespace crossnumber::testing_solvers;

namespace {

void checkRules(const PuzzleData& puzzle) {
  for (int i = 0; i < 5; ++i) {
    std::bitset<10> inRow, inColumn;
    int rowSum = 0, columnSum = 0;
    for (int k = 0; k < 5; ++k) {
      ASSERT_GE(puzzle.solution[i][k], 1);
      ASSERT_LE(puzzle.solution[i][k], 9);
      inRow.set(static_cast<std::size_t>(puzzle.solution[i][k]));
      inColumn.set(static_cast<std::size_t>(puzzle.solution[k][i]));
      rowSum += puzzle.solution[i][k];
      columnSum += puzzle.solution[k][i];
    }
    ASSERT_EQ(inRow.count(), 5u) << "repeat in grid row " << i + 1;
    ASSERT_EQ(inColumn.count(), 5u) << "repeat in grid column " << i + 1;
    ASSERT_EQ(puzzle.rowTotals[i], rowSum);
    ASSERT_EQ(puzzle.columnTotals[i], columnSum);
    ASSERT_TRUE(rowSum >= 10 && rowSum <= 99 && columnSum >= 10 && columnSum <= 99);  // two digits each
  }
}

constexpr int blockSize = 500;

class SeriesCheckTest : public testing::TestWithParam<int> {};

TEST_P(SeriesCheckTest, EveryPuzzleHasOneCompletionThatLineReasoningReaches) {
  const int first = GetParam(), last = std::min(first + blockSize - 1, lastPuzzleNumber);
  for (int number = first; number <= last; ++number) {
    SCOPED_TRACE(testing::Message() << "#" << number);
    const PuzzleData puzzle = seriesPuzzle(number).data;
    ASSERT_NO_FATAL_FAILURE(checkRules(puzzle));
    ExhaustiveCounter counter(puzzle);
    ASSERT_EQ(counter.count(2), 1);
    ASSERT_EQ(counter.firstFound(), puzzle.solution);
    ASSERT_TRUE(lineReasoningSolves(puzzle));
  }
}

INSTANTIATE_TEST_SUITE_P(Numbers, SeriesCheckTest, testing::Range(firstPuzzleNumber, lastPuzzleNumber + 1, blockSize),
                         [](const testing::TestParamInfo<int>& info) { return "from" + std::to_string(info.param); });

}  // namespace
