// The cell cursor's moves: the full table of 48 steps, and the same steps made with the keys, where
// the bar follows the cursor and the text cursor stands on the cell after every move.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/CellCursor.h"
#include "app/CursorMoves.h"
#include "app/KeyLoop.h"
#include "board/Board.h"
#include "board/CursorBar.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/PuzzleData.h"

using namespace crossnumber;

namespace {

// A text position, ordered by row and then column. The defaulted comparison also supplies the
// equality used in rowOf and lets cells serve as keys in the walk's sets and maps.
struct Cell {
  int row, column;
  auto operator<=>(const Cell&) const = default;
};

// Right and left are listed separately because one does not undo the other: right from (7,19)
// leads to (9,23), but left from there leads to (9,15).
struct MoveRow {
  Cell from;
  Cell right, left, up, down;
};

// One row per hidden cell, slots 1 to 12.
const MoveRow moveTable[] = {
    {{7, 11}, {7, 19}, {9, 7}, {15, 11}, {11, 11}},    {{7, 19}, {9, 23}, {7, 11}, {15, 19}, {11, 19}},
    {{9, 7}, {9, 15}, {11, 11}, {13, 7}, {13, 7}},     {{9, 15}, {9, 23}, {9, 7}, {13, 15}, {13, 15}},
    {{9, 23}, {11, 19}, {9, 15}, {13, 23}, {13, 23}},  {{11, 11}, {11, 19}, {13, 7}, {7, 11}, {15, 11}},
    {{11, 19}, {13, 23}, {11, 11}, {7, 19}, {15, 19}}, {{13, 7}, {13, 15}, {15, 11}, {9, 7}, {9, 7}},
    {{13, 15}, {13, 23}, {13, 7}, {9, 15}, {9, 15}},   {{13, 23}, {15, 19}, {13, 15}, {9, 23}, {9, 23}},
    {{15, 11}, {15, 19}, {7, 19}, {11, 11}, {7, 11}},  {{15, 19}, {7, 11}, {15, 11}, {11, 19}, {7, 19}},
};

const Direction directions[] = {Direction::right, Direction::left, Direction::up, Direction::down};

Cell target(const MoveRow& row, Direction d) {
  switch (d) {
    case Direction::right:
      return row.right;
    case Direction::left:
      return row.left;
    case Direction::up:
      return row.up;
    case Direction::down:
      return row.down;
  }
  // Reached only by a value outside the four directions; (0,0) is no cell of the table, so a
  // lookup of it in rowOf throws.
  return {};
}

// The reference points into the static table, so it stays valid. A mistyped target in the table
// throws here once the walk's search goes on from it.
const MoveRow& rowOf(Cell cell) {
  for (const MoveRow& row : moveTable)
    if (row.from == cell) return row;
  throw std::logic_error("not a hidden cell");
}

// Indexed by the direction's numeric value, so the names must keep the order of the enumerators,
// as must the scan codes in keyFor.
const char* nameOf(Direction d) {
  const char* names[] = {"right", "left", "up", "down"};
  return names[static_cast<int>(d)];
}

TEST(CursorMovesTest, EveryHiddenCellStepsToTheTableCellInEveryDirection) {
  for (const MoveRow& row : moveTable) {
    ASSERT_TRUE(slotAtTextPosition(row.from.row, row.from.column));
    for (Direction d : directions) {
      // The bar coordinates are ones no cell can give: 8 * column - 8 is a multiple of 8 and 16 *
      // row - 54 is even, so a bar placed by the move would show.
      CellCursor cursor{row.from.row, row.from.column, 123, -45};
      moveCursor(cursor, d);
      Cell expected = target(row, d);
      EXPECT_EQ(cursor.row, expected.row) << "(" << row.from.row << "," << row.from.column << ") " << nameOf(d);
      EXPECT_EQ(cursor.column, expected.column) << "(" << row.from.row << "," << row.from.column << ") " << nameOf(d);
      // Only the key loop moves the bar.
      EXPECT_EQ(cursor.barX, 123);
      EXPECT_EQ(cursor.barY, -45);
    }
  }
}

// The cursor only ever stands on a hidden cell; a position between the cells matches no rule.
TEST(CursorMovesTest, APositionOffTheCellsIsLeftWhereItIs) {
  // Between two rows, one column beside a cell, at the origin, and past the last row and column of
  // cells.
  for (Cell off : {Cell{8, 11}, Cell{7, 12}, Cell{0, 0}, Cell{17, 27}})
    for (Direction d : directions) {
      CellCursor cursor{off.row, off.column, 0, 0};
      moveCursor(cursor, d);
      EXPECT_EQ(cursor.row, off.row) << nameOf(d);
      EXPECT_EQ(cursor.column, off.column) << nameOf(d);
    }
}

// The cursor keys in both forms: the scan code, and the lower-case byte that upper-cases to it.
std::string keyFor(Direction d, bool lowerCaseForm) {
  const int scanCodes[] = {77, 75, 72, 80};
  int code = scanCodes[static_cast<int>(d)];
  // Built from a character list because the first byte is zero, which would end a C string. For
  // right, 77 is 'M' and 77 + 32 = 109 is 'm'.
  return std::string{'\0', static_cast<char>(lowerCaseForm ? code + 0x20 : code)};
}

struct Step {
  Direction direction;
  Cell to;
};

// A key walk from the start cell that makes each of the 48 moves at least once: go by the shortest way
// to the nearest cell with a move still to make, then make it.
std::vector<Step> walkOverAllMoves() {
  // Starts with 12 * 4 = 48 pairs. A round's path ends in a move still to make and passes only
  // through cells with none left, so one pair goes per round. This relies on the table linking all
  // cells with one another.
  std::set<std::pair<Cell, Direction>> toDo;
  for (const MoveRow& row : moveTable)
    for (Direction d : directions) toDo.insert({row.from, d});
  std::vector<Step> walk;
  // Must be the cell where a default CellCursor stands, since the key loop test replays the walk
  // from there.
  Cell at{7, 11};
  while (!toDo.empty()) {
    // Holds the steps to each cell reached so far and also marks it as visited. The starting cell
    // has an empty path.
    std::map<Cell, std::vector<Step>> way{{at, {}}};
    std::deque<Cell> queue{at};
    std::vector<Step> path;
    bool found = false;
    while (!queue.empty() && !found) {
      Cell c = queue.front();
      queue.pop_front();
      // Testing a cell as it leaves the queue makes the nearest one win, with ties going by
      // direction order. The first six rounds therefore all go right: (7,11), (7,19), (9,23),
      // (11,19), (13,23), (15,19) and back to (7,11).
      for (Direction d : directions)
        if (toDo.count({c, d})) {
          path = way[c];
          path.push_back({d, target(rowOf(c), d)});
          found = true;
          break;
        }
      for (Direction d : directions) {
        Cell next = target(rowOf(c), d);
        // The first arrival is by a shortest way, so a later one must not replace it.
        if (way.count(next)) continue;
        way[next] = way[c];
        way[next].push_back({d, next});
        queue.push_back(next);
      }
    }
    // A step stores only where it leads, so the cell it leaves is tracked here to form the key to
    // erase.
    Cell from = at;
    for (const Step& s : path) {
      toDo.erase({from, s.direction});
      walk.push_back(s);
      from = s.to;
    }
    at = from;
  }
  return walk;
}

int barPixelsOfColor(const DisplayMemory& memory, int colour) {
  int count = 0;
  for (uint8_t p : memory.pixels) count += p == colour;
  return count;
}

// The bar under cell (row, column): absolute y = 16 * row + 2, x from 8 * column - 8 to 8 * column.
bool barUnder(const DisplayMemory& memory, Cell cell) {
  // Both ends count, which makes nine pixels: for cell (7,11), x from 80 to 88 at y = 114.
  for (int x = 8 * cell.column - 8; x <= 8 * cell.column; ++x)
    if (memory.pixel(x, 16 * cell.row + 2) != paletteIndex(cursorBarColour)) return false;
  return true;
}

TEST(KeyLoopMovesTest, CursorKeysWalkTheTableAndTheBarFollows) {
  std::vector<Step> walk = walkOverAllMoves();
  ASSERT_GE(walk.size(), 48u);

  HeadlessPlatform platform;
  Services services(platform);
  EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
  EXPECT_EQ(services.graphics.setViewport(0, 56, 639, 479), Status::ok);
  drawBoard(services, puzzleData);
  EntrySlots slots;
  CellCursor cursor;

  // Marker 0 checks the starting state before any key; marker i + 1 below follows key i, so a
  // marker's name is the number of keys made.
  platform.addScript("|0|");
  for (std::size_t i = 0; i < walk.size(); ++i) {
    // Even steps send the scan code and odd ones the lower-case form, so both go through the same
    // walk.
    platform.addKey(keyFor(walk[i].direction, i % 2 == 1));
    platform.addScript("|" + std::to_string(i + 1) + "|");
  }
  platform.addScript("q");

  std::size_t checked = 0;
  // Runs while the key loop is under way and reads the cursor by reference, so it sees the
  // position at that marker rather than the final one.
  platform.onMarker = [&](const std::string& name, const DisplayMemory& memory) {
    std::size_t i = std::stoul(name);
    Cell expected = i == 0 ? Cell{7, 11} : walk[i - 1].to;
    std::string trace = "after key " + name + (i ? std::string(" ") + nameOf(walk[i - 1].direction) : "");
    EXPECT_EQ(cursor.row, expected.row) << trace;
    EXPECT_EQ(cursor.column, expected.column) << trace;
    EXPECT_EQ(cursor.barX, 8 * expected.column - 8) << trace;
    // Relative to the viewport, whose top is at 56: row 7 gives 58, which is 114 on the screen,
    // the line barUnder reads.
    EXPECT_EQ(cursor.barY, 16 * expected.row - 54) << trace;
    EXPECT_EQ(memory.cursorRow, expected.row) << trace;
    EXPECT_EQ(memory.cursorColumn, expected.column) << trace;
    // One bar only: the old one was erased when the cursor left.
    EXPECT_TRUE(barUnder(memory, expected)) << trace;
    // Counts over the whole screen, so it holds only while the board itself has no pixel in the
    // bar's colour.
    EXPECT_EQ(barPixelsOfColor(memory, paletteIndex(cursorBarColour)), 9) << trace << ": pixels of the bar's colour";
    ++checked;
  };
  runKeyLoop(services, puzzleData, slots, cursor);
  // The checks sit in the callback, so without this count a marker that never fired would go
  // unnoticed.
  EXPECT_EQ(checked, walk.size() + 1);
  // Cursor keys must not be taken as entries, in either form.
  for (int k = 0; k <= 12; ++k) EXPECT_EQ(slots.get(k), "") << k;
}

TEST(KeyLoopMovesTest, ErasingTheBarGivesBackTheGridLineUnderTheCell) {
  // A round trip through (7,19), (11,19) and (11,11) back to (7,11), so the bar has been drawn and
  // erased under three other cells.
  HeadlessPlatform platform("{right}{down}{left}{up}|moved|q");
  Services services(platform);
  EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
  EXPECT_EQ(services.graphics.setViewport(0, 56, 639, 479), Status::ok);
  drawBoard(services, puzzleData);
  // A copy, taken before the key loop runs, because the live pixels change with the bar.
  auto board = services.memory.pixels;
  EntrySlots slots;
  CellCursor cursor;
  bool seen = false;
  platform.onMarker = [&](const std::string&, const DisplayMemory& memory) {
    Cell at{cursor.row, cursor.column};
    for (std::size_t i = 0; i < board.size(); ++i) {
      // Pixels are stored row by row, 640 to a row: index 73040 is x = 80, y = 114, the bar's left
      // end under (7,11).
      int x = static_cast<int>(i % 640), y = static_cast<int>(i / 640);
      bool onBar = y == 16 * at.row + 2 && x >= 8 * at.column - 8 && x <= 8 * at.column;
      if (!onBar && memory.pixels[i] != board[i]) {
        ADD_FAILURE() << "pixel " << x << "," << y << " changed";
        // One differing pixel is enough to fail; stopping here keeps a badly drawn screen from
        // flooding the output.
        break;
      }
    }
    seen = true;
  };
  runKeyLoop(services, puzzleData, slots, cursor);
  EXPECT_TRUE(seen);
}

}  // namespace
