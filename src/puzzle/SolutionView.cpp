// Placeholder until this part is written.
#include "puzzle/SolutionView.h"

void showSolution(Services&, const EntrySlots&, int16_t, int16_t) {}
