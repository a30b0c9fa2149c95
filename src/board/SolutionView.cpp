// The solution view: covers the board with the solved grid, waits for Space, then puts the board, the
// player's entries and the cursor bar back as they were.
#include "board/SolutionView.h"

#include "board/Board.h"
#include "board/CursorBar.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

namespace {

constexpr Color backdropColor = Color::lightGrey;
constexpr Color solutionColor = Color::lightCyan;  // caption, grid, digits and totals alike
constexpr Color promptColor = Color::yellow;
// The caption stands just above the solved grid, the prompt just under its column totals.
constexpr int captionRow = boardFirstTextRow - 1;
constexpr int promptRow = columnTotalsTextRow + 1;
constexpr int captionColumn = 13;

// The board area with the caption and the prompt, in puzzle-viewport pixels.
void coverViewArea(GraphicsServices& graphics) {
  leaveToPolicy(graphics.drawLine(32, 8, 256, 232, backdropColor, LineKind::boxFill));
}

void printSolvedGrid(TextServices& text, const PuzzleData& puzzle) {
  leaveToPolicy(text.setTextColor(solutionColor));
  leaveToPolicy(text.locate(captionRow, captionColumn));
  text.printLine("Solution");
  printBoard(text, puzzle, BoardCells::solution, solutionColor, solutionColor);
}

// Only the plain one-byte Space ends the view; every other key is consumed and lost.
void waitForSpace(TextServices& text) {
  while (text.pollKey() != " ") {
  }
}

}  // namespace

void showSolution(Services& services, const PuzzleData& puzzle, const EntrySlots& slots, int16_t barX, int16_t barY) {
  GraphicsServices& graphics = services.graphics;
  TextServices& text = services.text;

  coverViewArea(graphics);
  printSolvedGrid(text, puzzle);
  leaveToPolicy(text.setTextColor(promptColor));
  leaveToPolicy(text.locate(promptRow, captionColumn));
  text.printText("Press Spacebar....");

  waitForSpace(text);

  coverViewArea(graphics);
  drawBoard(services, puzzle);
  for (const HiddenCell& cell : hiddenCells) {
    // A blanked cell keeps the shade block that drawBoard just printed.
    if (slots.get(cell.slot) != " ") {
      leaveToPolicy(text.setTextColor(entryColor));
      leaveToPolicy(text.locate(cell.textRow, cell.textColumn));
      text.printLine(slots.get(cell.slot));
    }
  }
  drawCursorBar(graphics, barX, barY);
  leaveToPolicy(text.setTextColor(entryColor));
}

}  // namespace crossnumber
