// The movement rules of the cell cursor. Each direction tries its rules in order and applies the first
// that holds; a step of 8 columns or 4 rows jumps over the given cell between two hidden cells.
#include "app/CursorMoves.h"

#include <initializer_list>

namespace crossnumber {

namespace {

bool isOneOf(float value, std::initializer_list<float> choices) {
  for (float choice : choices)
    if (value == choice) return true;
  return false;
}

void moveRight(CellCursor& c) {
  if (isOneOf(c.column, {7, 11, 15})) {
    c.column += 8;
  } else if (c.column == 23) {
    c.row += 2;
    c.column = 19;
  } else if (c.column == 19 && isOneOf(c.row, {7, 11})) {
    c.row += 2;
    c.column = 23;
  } else if (c.column == 19 && c.row == 15) {
    c.row = 7;
    c.column = 11;
  }
}

void moveLeft(CellCursor& c) {
  if (isOneOf(c.column, {23, 19, 15})) {
    c.column -= 8;
  } else if (c.column == 11 && isOneOf(c.row, {7, 11})) {
    c.row += 2;
    c.column = 7;
  } else if (c.column == 7 && isOneOf(c.row, {9, 13})) {
    c.row += 2;
    c.column = 11;
  } else if (c.column == 11 && c.row == 15) {
    c.row = 7;
    c.column = 19;
  }
}

void moveUp(CellCursor& c) {
  if (isOneOf(c.row, {11, 13, 15}))
    c.row -= 4;
  else if (c.row == 7)
    c.row = 15;
  else if (c.row == 9)
    c.row = 13;
}

void moveDown(CellCursor& c) {
  if (isOneOf(c.row, {7, 9, 11}))
    c.row += 4;
  else if (c.row == 13)
    c.row = 9;
  else if (c.row == 15)
    c.row = 7;
}

}  // namespace

void moveCursor(CellCursor& cursor, Direction direction) {
  switch (direction) {
    case Direction::right:
      moveRight(cursor);
      break;
    case Direction::left:
      moveLeft(cursor);
      break;
    case Direction::up:
      moveUp(cursor);
      break;
    case Direction::down:
      moveDown(cursor);
      break;
  }
}

}  // namespace crossnumber
