// Today's date on this machine's clock, in its local time zone (TZ), for this week's puzzle.
#pragma once

#include "puzzle/SeriesDate.h"

namespace crossnumber {

CalendarDate localToday();

}  // namespace crossnumber
