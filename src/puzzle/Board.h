// The board of the puzzle screen, printed as text: grid, givens, shade blocks and totals.
#pragma once

#include <array>
#include <string_view>

#include "display/Services.h"

extern const std::string_view boardTopLine;
extern const std::string_view boardMiddleLine;
extern const std::string_view boardBottomLine;
extern const std::string_view columnTotalsLine;

void drawBoard(Services& services);
