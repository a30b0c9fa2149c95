// The local calendar date from the C library's clock and time zone.
#include "LocalDate.h"

#include <ctime>

namespace crossnumber {

CalendarDate localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Without a local time (a clock before 1970 or a broken zone file) the date of UTC will do.
  if (localtime_r(&now, &local) == nullptr && gmtime_r(&now, &local) == nullptr) return {1995, 5, 15};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace crossnumber
