// The dates of the series: one puzzle every Monday, #5 on May 15, 1995.
#pragma once

#include <string>

namespace crossnumber {

struct CalendarDate {
  int year;
  int month;  // 1-12
  int day;    // 1-31
  bool operator==(const CalendarDate&) const = default;
};

// May 15, 1995 plus 7 x (number - 5) days.
CalendarDate puzzleDate(int number);

// "May 15, 1995": the month's full English name, the day without a leading zero.
std::string formatDate(const CalendarDate& date);

// The puzzle of the latest Monday on or before `today`, held to the series' first and last number.
int puzzleNumberOfWeek(const CalendarDate& today);

}  // namespace crossnumber
