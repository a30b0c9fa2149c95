// The board as text: the double-line grid, the givens, the shade blocks of the hidden cells and the
// totals. The grid lines are fixed; the row lines and the totals follow from the puzzle shown.
#include "board/Board.h"

#include <string>

#include "puzzle/BoardGeometry.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

namespace {

constexpr char horizontal = '\xCD';
constexpr char vertical = '\xBA';
constexpr char totalsSeparator = '\xB3';
constexpr char shade = shadeBlock[0];

constexpr int bottomLineRow = gridLineRowBelow(gridSize);
// A row line is the left edge, four bytes per cell and " = ": its total follows.
constexpr int rowTotalColumn = boardFirstTextColumn + 1 + 4 * gridSize + 3;
static_assert(rowTotalColumn == 29);
// The puzzle screen's board; its row lines print the shade blocks in the grid's colour.
constexpr Color boardGridColor = shadeColor;

// Left end, three horizontals, then four times a joint and three horizontals, then the right end.
std::string gridLine(char left, char joint, char right) {
  std::string line(1, left);
  for (int cell = 1; cell <= gridSize; ++cell) {
    line.append(3, horizontal);
    line.push_back(cell < gridSize ? joint : right);
  }
  return line;
}

char digitByte(int digit) { return static_cast<char>('0' + digit); }

std::string twoDigits(int total) { return {digitByte(total / 10), digitByte(total % 10)}; }

std::string rowLine(const PuzzleData& puzzle, int gridRow, bool withSolution) {
  std::string line(1, vertical);
  for (int gridColumn = 1; gridColumn <= gridSize; ++gridColumn) {
    bool shown = withSolution || !isHidden(gridRow, gridColumn);
    line += ' ';
    line += shown ? digitByte(puzzle.solution[gridRow - 1][gridColumn - 1]) : shade;
    line += ' ';
    line += vertical;
  }
  line += " = ";
  return line;
}

// The two digits of a row total, printed right after the row line.
std::string rowTotalText(const PuzzleData& puzzle, int gridRow) { return twoDigits(puzzle.rowTotals[gridRow - 1]); }

const std::string topLine = gridLine('\xC9', '\xCB', '\xBB');
const std::string middleLine = gridLine('\xCC', '\xCE', '\xB9');
const std::string bottomLine = gridLine('\xC8', '\xCA', '\xBC');

}  // namespace

const std::string_view boardTopLine = topLine;
const std::string_view boardMiddleLine = middleLine;
const std::string_view boardBottomLine = bottomLine;

std::string columnTotalsLine(const PuzzleData& puzzle) {
  std::string line = "  " + twoDigits(puzzle.columnTotals[0]);
  for (std::size_t c = 1; c < gridSize; ++c) {
    line += totalsSeparator;
    line += ' ';
    line += twoDigits(puzzle.columnTotals[c]);
  }
  line += ' ';
  return line;
}

void printBoard(TextServices& text, const PuzzleData& puzzle, BoardCells cells, Color gridColor, Color totalsColor) {
  leaveToPolicy(text.setTextColor(gridColor));
  leaveToPolicy(text.locate(boardFirstTextRow, boardFirstTextColumn));
  text.printLine(boardTopLine);
  for (int k = 1; k <= gridSize; ++k) {
    leaveToPolicy(text.locate(textRowOf(k), boardFirstTextColumn));
    text.printText(rowLine(puzzle, k, cells == BoardCells::solution));
    leaveToPolicy(text.setTextColor(totalsColor));
    text.printLine(rowTotalText(puzzle, k));
    leaveToPolicy(text.setTextColor(gridColor));
    if (k < gridSize) {
      leaveToPolicy(text.locate(gridLineRowBelow(k), boardFirstTextColumn));
      text.printLine(boardMiddleLine);
    }
  }
  leaveToPolicy(text.locate(bottomLineRow, boardFirstTextColumn));
  text.printLine(boardBottomLine);
  leaveToPolicy(text.locate(columnTotalsTextRow, boardFirstTextColumn));
  leaveToPolicy(text.setTextColor(totalsColor));
  text.printLine(columnTotalsLine(puzzle));
}

void printLineTotal(TextServices& text, const PuzzleData& puzzle, bool row, int number, Color colour) {
  leaveToPolicy(text.setTextColor(colour));
  // A row's total follows its row line; a column's stands under the column's cell in the totals line.
  if (row)
    leaveToPolicy(text.locate(textRowOf(number), rowTotalColumn));
  else
    leaveToPolicy(text.locate(columnTotalsTextRow, textColumnOf(number)));
  text.printText(twoDigits(row ? puzzle.rowTotals[number - 1] : puzzle.columnTotals[number - 1]));
}

void drawBoard(Services& services, const PuzzleData& puzzle) {
  printBoard(services.text, puzzle, BoardCells::givens, boardGridColor, boardTotalsColor);
}

}  // namespace crossnumber
