// A puzzle record (the solution and the totals), the twelve hidden cells that every puzzle of the series
// shares, and PUZZLE #5, the one the game was published with.
#pragma once

#include <array>
#include <cstddef>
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
};

// PUZZLE #5 of May 15, 1995. The other puzzles of the series are made by PuzzleGenerator.h.
extern const PuzzleData puzzleData;

// A cell is hidden when its grid row + grid column is odd: the same cells in every puzzle of the series.
constexpr bool isHidden(int gridRow, int gridColumn) { return (gridRow + gridColumn) % 2 == 1; }

inline constexpr int hiddenCellCount = 12;

// The hidden cells in reading order, slot k at index k - 1.
inline constexpr std::array<HiddenCell, hiddenCellCount> hiddenCells = [] {
  std::array<HiddenCell, hiddenCellCount> cells{};
  std::size_t next = 0;
  for (int row = 1; row <= gridSize; ++row)
    for (int column = 1; column <= gridSize; ++column)
      if (isHidden(row, column)) {
        cells.at(next) = {static_cast<int>(next) + 1, row, column, textRowOf(row), textColumnOf(column)};
        ++next;
      }
  return cells;
}();

// The hidden cell of slot 1-12.
constexpr const HiddenCell& hiddenCellBySlot(int slot) { return hiddenCells.at(static_cast<std::size_t>(slot - 1)); }

// The slot whose cell stands at exactly this text position, if any.
constexpr std::optional<int> slotAtTextPosition(int textRow, int textColumn) {
  for (const HiddenCell& cell : hiddenCells)
    if (cell.textRow == textRow && cell.textColumn == textColumn) return cell.slot;
  return std::nullopt;
}

static_assert(hiddenCells.front().gridRow == startCell.row && hiddenCells.front().gridColumn == startCell.column);
static_assert(hiddenCells.back().slot == hiddenCellCount && hiddenCells.back().gridRow == gridSize);
static_assert(slotAtTextPosition(textRowOf(2), textColumnOf(5)) == 5 &&
              !slotAtTextPosition(textRowOf(1), textColumnOf(1)));

}  // namespace crossnumber
