// The series' calendar: each number's Monday as the screens write it, and this week's number.
#include <gtest/gtest.h>

#include "puzzle/SeriesDate.h"

using namespace crossnumber;

namespace {

TEST(SeriesDateTest, EachNumberIsTheMondaySevenDaysAfterTheLast) {
  struct Case {
    int number;
    const char* text;
  };
  // The table pins fixed points of the seven-day step. Number 1654 lies 1653 weeks, or 11571 days,
  // after number 1. Numbers 5472 and 5473 straddle the end of February 2100, which has no 29th, so
  // February 22 plus seven days must give March 1.
  const Case cases[] = {
      {1, "April 17, 1995"},       {4, "May 8, 1995"},          {5, "May 15, 1995"},
      {6, "May 22, 1995"},         {10, "June 19, 1995"},       {47, "March 4, 1996"},
      {256, "March 6, 2000"},      {1000, "June 9, 2014"},      {1653, "December 14, 2026"},
      {1654, "December 21, 2026"}, {1655, "December 28, 2026"}, {5472, "February 22, 2100"},
      {5473, "March 1, 2100"},     {9999, "November 27, 2186"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatDate(puzzleDate(c.number)), c.text) << "#" << c.number;
}

TEST(SeriesDateTest, ThisWeeksNumberIsTheLatestMondaysHeldToTheSeries) {
  struct Case {
    CalendarDate today;
    int number;
  };
  // Days before the first Monday are held to 1 and weeks past the last to 9999. February 29, 2000
  // is the Tuesday before number 256's Monday, March 6, so it still gives 255.
  const Case cases[] = {
      {{2026, 12, 25}, 1654},  // a Friday
      {{2026, 12, 21}, 1654},  // the Monday itself
      {{2026, 12, 20}, 1653},  // the Sunday before
      {{2026, 12, 27}, 1654}, {{2026, 12, 28}, 1655}, {{1995, 5, 15}, 5},   {{1995, 5, 14}, 4},
      {{1995, 4, 17}, 1},     {{1995, 4, 16}, 1},     {{1970, 1, 1}, 1},    {{2186, 11, 27}, 9999},
      {{2186, 12, 4}, 9999},  {{2400, 1, 1}, 9999},   {{2000, 2, 29}, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.today.year << "-" << c.today.month << "-" << c.today.day);
    EXPECT_EQ(puzzleNumberOfWeek(c.today), c.number);
  }
}

TEST(SeriesDateTest, EveryNumbersDateGivesItBackAsThisWeeksNumber) {
  // ASSERT stops at the first number that fails, so a broken conversion gives one message and not
  // thousands.
  for (int number = 1; number <= 9999; ++number) ASSERT_EQ(puzzleNumberOfWeek(puzzleDate(number)), number);
}

}  // namespace
