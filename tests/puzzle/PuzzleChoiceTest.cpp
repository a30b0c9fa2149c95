// Naming a puzzle: the three accepted forms, everything else turned down, and what each form resolves to.
#include <gtest/gtest.h>

#include <set>

#include "puzzle/PuzzleChoice.h"

using namespace crossnumber;

namespace {

// Parses puzzle names with parsePuzzleChoice and turns the accepted ones into numbers with
// resolvePuzzleChoice, which also takes a date and a seed. Fixed dates and seeds stand in for the
// clock and chance, so every run gives the same results.
constexpr CalendarDate christmas2026 = {2026, 12, 25};  // in the week of #1654

TEST(PuzzleChoiceTest, OnlyTheThreeFormsAreAccepted) {
  struct Case {
    const char* text;
    bool accepted;
    int resolved;  // with christmas2026, for a number or this-week
  };
  // The word random is missing here because its number depends on the seed; the next test covers
  // it. Rejected rows carry 0 only as a filler that is not compared.
  const Case cases[] = {
      {"1", true, 1},
      {"5", true, 5},
      {"9999", true, 9999},
      {"1654", true, 1654},
      {"0042", true, 42},
      {"this-week", true, 1654},
      {"0", false, 0},
      {"10000", false, 0},
      {"-3", false, 0},
      {"+3", false, 0},
      {"abc", false, 0},
      {"", false, 0},
      {"5x", false, 0},
      {"x5", false, 0},
      {" 5", false, 0},
      {"5 ", false, 0},
      {"0x10", false, 0},
      {"1e3", false, 0},
      {"99999999999999999999", false, 0},
      {"This-Week", false, 0},
      {"thisweek", false, 0},
      {"RANDOM", false, 0},
      {"random ", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    std::optional<PuzzleChoice> choice = parsePuzzleChoice(c.text);
    // ASSERT ends the test on a mismatch, so an empty choice is never dereferenced below.
    ASSERT_EQ(choice.has_value(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(resolvePuzzleChoice(*choice, christmas2026, 0), c.resolved);
    }
  }
}

TEST(PuzzleChoiceTest, RandomGivesEveryNumberUpToThisWeeksAndNoOther) {
  const PuzzleChoice random = *parsePuzzleChoice("random");
  const CalendarDate week8 = {1995, 6, 5};  // #8
  std::set<int> seen;
  for (uint64_t seed = 0; seed < 2000; ++seed) seen.insert(resolvePuzzleChoice(random, week8, seed));
  // Equality with the full set catches both a number left out and one beyond the week's.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  for (uint64_t seed = 0; seed < 2000; ++seed) {
    int number = resolvePuzzleChoice(random, christmas2026, seed);
    ASSERT_GE(number, 1);
    ASSERT_LE(number, 1654);
  }
}

}  // namespace
