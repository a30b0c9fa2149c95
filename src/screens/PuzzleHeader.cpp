// Placeholder until this part is written.
#include "screens/PuzzleHeader.h"

void drawPuzzleHeader(Services&) {}
void drawBanner(Services&) {}
