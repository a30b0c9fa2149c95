// Calendar arithmetic on days counted from 1 January 1970 in the proleptic Gregorian calendar, with
// eras of 400 years (146097 days), so that no library time zone or locale takes part.
#include "puzzle/SeriesDate.h"

#include <array>
#include <string_view>

#include "puzzle/PuzzleSeries.h"

namespace crossnumber {

namespace {

constexpr std::array<std::string_view, 12> monthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};

// Rounds down for a positive b, where plain division rounds toward zero: floorDiv(-1, 7) is (-1 -
// 6) / 7 = -1, not 0. Dates before an era or before #5 depend on this.
constexpr long floorDiv(long a, long b) { return (a >= 0 ? a : a - (b - 1)) / b; }

// Years are counted from March, so that the leap day falls at the end of a year.
constexpr long daysFromCivil(CalendarDate date) {
  const long year = date.year - (date.month <= 2 ? 1 : 0);
  const long era = floorDiv(year, 400);
  const long yearOfEra = year - era * 400;                                                         // 0-399
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April (m
  // = 1), 61 for May (m = 2).
  const long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;  // 0-365
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;             // 0-146096
  // 719468 is the number of days from 1 March of year 0 to 1 January 1970.
  return era * 146097 + dayOfEra - 719468;
}

constexpr CalendarDate civilFromDays(long days) {
  days += 719468;
  const long era = floorDiv(days, 146097);
  const long dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. On an era's last day, 146096, that gives
  // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year too far.
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula above: day 30 gives 152 / 153 = 0, March, and day 31 gives 157 / 153
  // = 1, April.
  const long monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

constexpr CalendarDate builtInDate = {1995, 5, 15};
constexpr long daysPerIssue = 7;
static_assert((daysFromCivil(builtInDate) - daysFromCivil({1970, 1, 5})) % daysPerIssue == 0,
              "the series comes out on Mondays, as 5 January 1970 was one");
static_assert(civilFromDays(daysFromCivil({2000, 2, 29})) == CalendarDate{2000, 2, 29});

}  // namespace

CalendarDate puzzleDate(int number) {
  return civilFromDays(daysFromCivil(builtInDate) + daysPerIssue * (number - builtInPuzzleNumber));
}

std::string formatDate(const CalendarDate& date) {
  std::string text(monthNames.at(static_cast<std::size_t>(date.month - 1)));
  text += ' ';
  text += std::to_string(date.day);
  text += ", ";
  text += std::to_string(date.year);
  return text;
}

int puzzleNumberOfWeek(const CalendarDate& today) {
  // Rounding down keeps a Sunday in the week before: 14 May 1995 is -1 day from #5, so -1 week and
  // puzzle 4.
  const long sinceBuiltIn = floorDiv(daysFromCivil(today) - daysFromCivil(builtInDate), daysPerIssue);
  const long number = builtInPuzzleNumber + sinceBuiltIn;
  // Clamped while still a long, so the narrowing to int below cannot lose anything.
  if (number < firstPuzzleNumber) return firstPuzzleNumber;
  if (number > lastPuzzleNumber) return lastPuzzleNumber;
  return static_cast<int>(number);
}

}  // namespace crossnumber
