// The check and the solved test, slot by slot.
#include "puzzle/EntryCheck.h"

#include "puzzle/EntryHistory.h"

namespace crossnumber {

namespace {

// Grid rows and columns count from 1, the solution array from 0. The digit becomes a character so
// that it compares directly with an entry.
char solutionDigit(const PuzzleData& puzzle, const HiddenCell& cell) {
  return static_cast<char>('0' + puzzle.solution[cell.gridRow - 1][cell.gridColumn - 1]);
}

}  // namespace

std::vector<int> differingSlots(const PuzzleData& puzzle, const EntrySlots& slots) {
  std::vector<int> differing;
  for (const HiddenCell& cell : hiddenCells) {
    char entry = entryOf(slots, cell.slot);
    if (entry >= '1' && entry <= '9' && entry != solutionDigit(puzzle, cell)) differing.push_back(cell.slot);
  }
  return differing;
}

bool isSolved(const PuzzleData& puzzle, const EntrySlots& slots) {
  // An empty or blanked cell fails here too, as neither '\0' nor ' ' equals a digit, so an empty
  // list from differingSlots does not mean solved.
  for (const HiddenCell& cell : hiddenCells)
    if (entryOf(slots, cell.slot) != solutionDigit(puzzle, cell)) return false;
  return true;
}

}  // namespace crossnumber
