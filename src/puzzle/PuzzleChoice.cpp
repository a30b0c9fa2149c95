// Reading a puzzle choice and turning it into a number of the series.
#include "puzzle/PuzzleChoice.h"

#include "puzzle/PuzzleSeries.h"
#include "puzzle/SeriesRandom.h"

namespace crossnumber {

std::optional<PuzzleChoice> parsePuzzleChoice(std::string_view text) {
  if (text == "this-week") return PuzzleChoice{PuzzleChoice::Kind::thisWeek};
  if (text == "random") return PuzzleChoice{PuzzleChoice::Kind::random};
  if (text.empty()) return std::nullopt;
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = 10 * number + (c - '0');
    if (number > lastPuzzleNumber) return std::nullopt;  // also keeps a long run of digits from overflowing
  }
  if (!isPuzzleNumber(number)) return std::nullopt;
  return PuzzleChoice{PuzzleChoice::Kind::number, number};
}

int resolvePuzzleChoice(const PuzzleChoice& choice, const CalendarDate& today, uint64_t randomSeed) {
  switch (choice.kind) {
    case PuzzleChoice::Kind::number:
      return choice.number;
    case PuzzleChoice::Kind::thisWeek:
      return puzzleNumberOfWeek(today);
    case PuzzleChoice::Kind::random:
      break;
  }
  SeriesRandom random(randomSeed);
  return firstPuzzleNumber + random.below(puzzleNumberOfWeek(today) - firstPuzzleNumber + 1);
}

}  // namespace crossnumber
