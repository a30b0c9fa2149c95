// The series' numbers: #5 is the record the game was published with, and the solutions of a table of
// generated numbers are pinned, so that no change to the generator renumbers the series unnoticed.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/PuzzleGenerator.h"
#include "puzzle/PuzzleSeries.h"

using namespace crossnumber;

namespace {

// The 25 digits in reading order.
std::string digitsOf(const PuzzleData& puzzle) {
  std::string digits;
  for (const auto& row : puzzle.solution)
    for (int digit : row) digits += static_cast<char>('0' + digit);
  return digits;
}

TEST(PuzzleSeriesTest, PuzzleFiveIsTheBuiltInRecord) {
  const SeriesPuzzle five = seriesPuzzle(5);
  EXPECT_EQ(five.number, 5);
  EXPECT_EQ(five.date, "May 15, 1995");
  EXPECT_EQ(digitsOf(five.data), digitsOf(puzzleData));
  EXPECT_EQ(five.data.rowTotals, puzzleData.rowTotals);
  EXPECT_EQ(five.data.columnTotals, puzzleData.columnTotals);
  EXPECT_EQ(&builtInPuzzle(), &builtInPuzzle());
  EXPECT_EQ(builtInPuzzle().number, 5);
  EXPECT_EQ(digitsOf(builtInPuzzle().data), digitsOf(puzzleData));
}

TEST(PuzzleSeriesTest, PinnedSolutions) {
  struct Case {
    int number;
    const char* digits;
  };
  const Case cases[] = {
      {1, "2581758293169254158987654"},    {2, "6189545786341527961352968"},    {3, "2945886143127359387148219"},
      {4, "2671467293395628497643128"},    {6, "4512764351275388941291276"},    {7, "3174984695129649531649832"},
      {8, "3845971284428162437119537"},    {13, "7369825316941578923138745"},   {100, "2937598623429617458236197"},
      {1000, "2973457612128464397595481"}, {1653, "8769478925437813486292156"}, {1654, "1527492483741685891639641"},
      {1655, "5234196258658737856927416"}, {5000, "8639172416517244863535289"}, {9998, "4189638754263159426359641"},
      {9999, "9341684129485915237865837"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "#" << c.number);
    const SeriesPuzzle puzzle = seriesPuzzle(c.number);
    EXPECT_EQ(digitsOf(puzzle.data), c.digits);
    EXPECT_EQ(digitsOf(generatePuzzle(c.number)), c.digits);  // the same again, from a fresh generator
  }
}

TEST(PuzzleSeriesTest, NeighbouringNumbersAreDifferentPuzzles) {
  std::string previous;
  for (int number = 1; number <= 200; ++number) {
    std::string digits = digitsOf(seriesPuzzle(number).data);
    EXPECT_NE(digits, previous) << "#" << number;
    previous = digits;
  }
}

}  // namespace
