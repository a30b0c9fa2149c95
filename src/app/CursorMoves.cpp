// The movement rules of the cell cursor, on grid rows and columns. Each direction tries its rules in
// order and applies the first that holds; a step of two grid columns or rows jumps over the given cell
// between two hidden cells of the checkerboard.
#include "app/CursorMoves.h"

#include <initializer_list>
#include <span>

#include "puzzle/BoardGeometry.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

namespace {

// The grid rows (or columns) a rule holds in, one bit each.
using GridLines = unsigned;
constexpr GridLines anyLine = ~0U;
constexpr GridLines lines(std::initializer_list<int> numbers) {
  GridLines set = 0;
  for (int number : numbers) set |= 1U << number;
  return set;
}

// What a rule does to one coordinate: add to it, or set it.
struct Change {
  bool relative;
  int amount;
};
constexpr Change keep{true, 0};
constexpr Change by(int amount) { return {true, amount}; }
constexpr Change to(int value) { return {false, value}; }

constexpr int applied(Change change, int value) { return change.relative ? value + change.amount : change.amount; }

struct MoveRule {
  GridLines rows;
  GridLines columns;
  Change row;
  Change column;
};

// Right and Left run along a grid row and step diagonally down to the next grid row at its end; the
// last cell wraps to the first.
constexpr MoveRule rightRules[] = {
    {anyLine, lines({1, 2, 3}), keep, by(+2)},
    {anyLine, lines({5}), by(+1), to(4)},
    {lines({1, 3}), lines({4}), by(+1), to(5)},
    {lines({5}), lines({4}), to(1), to(2)},
};
constexpr MoveRule leftRules[] = {
    {anyLine, lines({5, 4, 3}), keep, by(-2)},
    {lines({1, 3}), lines({2}), by(+1), to(1)},
    {lines({2, 4}), lines({1}), by(+1), to(2)},
    {lines({5}), lines({2}), to(1), to(4)},
};
// Up and Down stay in the column and wrap around.
constexpr MoveRule upRules[] = {
    {lines({3, 4, 5}), anyLine, by(-2), keep},
    {lines({1}), anyLine, to(5), keep},
    {lines({2}), anyLine, to(4), keep},
};
constexpr MoveRule downRules[] = {
    {lines({1, 2, 3}), anyLine, by(+2), keep},
    {lines({4}), anyLine, to(2), keep},
    {lines({5}), anyLine, to(1), keep},
};

constexpr std::span<const MoveRule> rulesFor(Direction direction) {
  switch (direction) {
    case Direction::right:
      return rightRules;
    case Direction::left:
      return leftRules;
    case Direction::up:
      return upRules;
    case Direction::down:
      return downRules;
  }
  return {};
}

constexpr GridCell step(GridCell cell, Direction direction) {
  for (const MoveRule& rule : rulesFor(direction))
    if ((rule.rows >> cell.row & 1U) != 0 && (rule.columns >> cell.column & 1U) != 0)
      return {applied(rule.row, cell.row), applied(rule.column, cell.column)};
  return cell;
}

// Every move from a hidden cell lands on another hidden cell, so the cursor never stands on a given one.
constexpr bool everyMoveStaysOnHiddenCells() {
  for (int row = 1; row <= gridSize; ++row)
    for (int column = 1; column <= gridSize; ++column) {
      if (!isHidden(row, column)) continue;
      for (Direction direction : {Direction::right, Direction::left, Direction::up, Direction::down}) {
        GridCell next = step({row, column}, direction);
        bool onGrid = next.row >= 1 && next.row <= gridSize && next.column >= 1 && next.column <= gridSize;
        if (!onGrid || next == GridCell{row, column} || !isHidden(next.row, next.column)) return false;
      }
    }
  return true;
}
static_assert(everyMoveStaysOnHiddenCells());

}  // namespace

void moveCursor(CellCursor& cursor, Direction direction) {
  std::optional<int> row = gridRowAt(cursor.row);
  std::optional<int> column = gridColumnAt(cursor.column);
  if (!row || !column) return;  // not on a cell: no rule applies
  GridCell next = step({*row, *column}, direction);
  cursor.row = textRowOf(next.row);
  cursor.column = textColumnOf(next.column);
}

}  // namespace crossnumber
