// The board of the puzzle screen, printed as text: grid, givens, shade blocks and totals.
#pragma once

#include <string_view>

#include "display/Palette.h"
#include "display/Services.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

// A hidden cell shows the shade block in the board's white until the player types a digit into it, which
// shows in light cyan; Space puts the shade block back.
inline constexpr std::string_view shadeBlock = "\xB0";
inline constexpr Color shadeColor = Color::brightWhite;
inline constexpr Color entryColor = Color::lightCyan;
inline constexpr Color boardTotalsColor = Color::lightCyan;

// Printed from text column 5: the top, middle and bottom grid lines, the same for every puzzle.
extern const std::string_view boardTopLine;
extern const std::string_view boardMiddleLine;
extern const std::string_view boardBottomLine;

// The column totals underneath the grid, also printed from text column 5.
std::string columnTotalsLine(const PuzzleData& puzzle);

// What the cells of a printed board hold: the givens with shade blocks, or every digit of the solution.
enum class BoardCells { givens, solution };

// Prints the grid lines, the row lines with their totals and the column totals from text row 6, column 5:
// lines and cells in `gridColor`, totals in `totalsColor`, which is the text colour it leaves.
void printBoard(TextServices& text, const PuzzleData& puzzle, BoardCells cells, Color gridColor, Color totalsColor);

// The puzzle screen's board: grid, givens and shade blocks in white, totals in light cyan; leaves the
// text colour at light cyan.
void drawBoard(Services& services, const PuzzleData& puzzle);

// One grid row's or column's total printed again where the board prints it, in `colour`.
void printLineTotal(TextServices& text, const PuzzleData& puzzle, bool row, int number, Color colour);

}  // namespace crossnumber
