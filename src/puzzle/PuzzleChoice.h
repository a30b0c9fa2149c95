// How a player names a puzzle of the series, on the command line or in the page's address: a number
// from 1 to 9999, "this-week" or "random".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "puzzle/SeriesDate.h"

namespace crossnumber {

struct PuzzleChoice {
  enum class Kind { number, thisWeek, random };
  Kind kind = Kind::number;
  int number = 0;  // for Kind::number
};

// The accepted forms, for the message that turns a bad value down.
inline constexpr std::string_view acceptedPuzzleForms = "a number from 1 to 9999, this-week or random";

// Nothing for anything but the three forms; a number is decimal digits only, no sign, no blanks.
std::optional<PuzzleChoice> parsePuzzleChoice(std::string_view text);

// The number chosen: this week's by the local date `today`, or for "random" one from 1 to this week's,
// drawn with `randomSeed`.
int resolvePuzzleChoice(const PuzzleChoice& choice, const CalendarDate& today, uint64_t randomSeed);

}  // namespace crossnumber
