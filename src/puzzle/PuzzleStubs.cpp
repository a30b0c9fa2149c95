// Placeholder bodies until the puzzle is written.
#include "puzzle/Board.h"
#include "puzzle/PuzzleData.h"
#include "puzzle/SolutionView.h"

const PuzzleData puzzleData{};
// Slots count from 1, so slot 12 reads index 11; slot 0 or 13 makes at() throw std::out_of_range
// instead of reading outside the array.
const HiddenCell& hiddenCellBySlot(int slot) { return puzzleData.hiddenCells.at(slot - 1); }
std::optional<int> slotAtTextPosition(int, int) { return std::nullopt; }
const std::string_view boardTopLine, boardMiddleLine, boardBottomLine, columnTotalsLine;
void drawBoard(Services&) {}
void showSolution(Services&, const EntrySlots&, int16_t, int16_t) {}
