// The entries set against the solution, for the check the player asks for and the solved mark.
#pragma once

#include <vector>

#include "puzzle/EntrySlots.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

// The slots, in order, whose digit differs from the solution. An empty or blanked cell is no entry and
// differs from nothing; nothing says which entries are right.
std::vector<int> differingSlots(const PuzzleData& puzzle, const EntrySlots& slots);

// Every hidden cell holds its digit of the solution.
bool isSolved(const PuzzleData& puzzle, const EntrySlots& slots);

}  // namespace crossnumber
