// The puzzle the page's address asks for: ?puzzle=N, ?puzzle=this-week or ?puzzle=random.
#pragma once

#include <optional>

#include "puzzle/PuzzleSeries.h"
#include "puzzle/SeriesDate.h"

namespace crossnumber {

// #5 without ?puzzle=; the puzzle chosen, written back into the address as its number so that it can be
// shared; nothing for a value the series does not know, after telling the page, which then says so.
// The page learns the run's number in each case but the last (the "crossnumberpuzzle" event).
std::optional<SeriesPuzzle> puzzleOfPage();

// Today by the browser's clock, in its time zone.
CalendarDate pageToday();

}  // namespace crossnumber
