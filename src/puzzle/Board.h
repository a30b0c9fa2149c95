// The board of the puzzle screen, printed as text: grid, givens, shade blocks and totals.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "display/Services.h"

// Printed from text column 5: the top, middle and bottom grid lines and the column totals underneath.
extern const std::string_view boardTopLine;
extern const std::string_view boardMiddleLine;
extern const std::string_view boardBottomLine;
extern const std::string_view columnTotalsLine;

// Grid row 1-5 as the board shows it (givens, shade blocks for hidden cells, ending in " = ").
std::string boardRowLine(int gridRow);
// The two digits of a row total, printed right after the row line.
std::string rowTotalText(int gridRow);
// Grid row 1-5 with every digit of the solution and the row total.
std::string solutionRowLine(int gridRow);

// Prints the board in colours 15 (grid, givens, shade) and 11 (totals); leaves the text colour at 11.
void drawBoard(Services& services);
