// Which puzzle of the series the title screen and the header name: its number and its date.
#pragma once

#include <string>
#include <string_view>

namespace crossnumber {

struct PuzzleHeading {
  int number;
  std::string_view date;  // "May 15, 1995"
};

// The puzzle the game was published with, named by a run that chooses no other.
inline constexpr PuzzleHeading builtInHeading = {5, "May 15, 1995"};

// "PUZZLE #5".
inline std::string puzzleNumberCaption(int number) { return "PUZZLE #" + std::to_string(number); }

}  // namespace crossnumber
