// Placeholder until this part is written.
#include "puzzle/Board.h"

const std::string_view boardTopLine, boardMiddleLine, boardBottomLine, columnTotalsLine;
void drawBoard(Services&) {}
