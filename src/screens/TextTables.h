// The rows of the screens' text tables, and the check that a run of lines is of one width.
#pragma once

#include <cstddef>
#include <string_view>

namespace crossnumber {

// A line printed from a column the screen fixes for the whole run.
struct PlacedLine {
  int row;
  std::string_view text;
};

// A text printed at its own row and column.
struct PlacedText {
  int row, column;
  std::string_view text;
};

// Runs of similar lines are blank-padded to one width, so each print covers what the last one showed.
constexpr bool allOfWidth(const auto& lines, std::size_t width) {
  for (const PlacedLine& line : lines)
    if (line.text.size() != width) return false;
  return true;
}

}  // namespace crossnumber
