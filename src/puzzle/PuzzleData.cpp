// Placeholder until this part is written.
#include "puzzle/PuzzleData.h"

const PuzzleData puzzleData{};
const HiddenCell& hiddenCellBySlot(int slot) { return puzzleData.hiddenCells.at(slot - 1); }
std::optional<int> slotAtTextPosition(int, int) { return std::nullopt; }
