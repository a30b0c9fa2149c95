// A puzzle record: the solution, the totals and the table of the twelve hidden cells; and PUZZLE #5, the
// one the game was published with.
#pragma once

#include <array>
#include <optional>

#include "puzzle/BoardGeometry.h"

namespace crossnumber {

struct HiddenCell {
  int slot;        // 1-12 in reading order: the cell's index in EntrySlots
  int gridRow;     // 1-5
  int gridColumn;  // 1-5
  int textRow;     // textRowOf(gridRow)
  int textColumn;  // textColumnOf(gridColumn)
};

struct PuzzleData {
  std::array<std::array<int, gridSize>, gridSize> solution;  // [gridRow - 1][gridColumn - 1]
  std::array<int, gridSize> rowTotals;
  std::array<int, gridSize> columnTotals;
  std::array<HiddenCell, 12> hiddenCells;
};

// PUZZLE #5 of May 15, 1995. The other puzzles of the series are made by PuzzleGenerator.h.
extern const PuzzleData puzzleData;

// A cell is hidden when its grid row + grid column is odd.
constexpr bool isHidden(int gridRow, int gridColumn) { return (gridRow + gridColumn) % 2 == 1; }

// The hidden cells stand in the same places in every puzzle of the series, so these look-ups hold for all.
// The hidden cell of slot 1-12.
const HiddenCell& hiddenCellBySlot(int slot);
// The slot whose cell stands at exactly this text position, if any.
std::optional<int> slotAtTextPosition(int textRow, int textColumn);

}  // namespace crossnumber
