// The solution view: the solved grid in place of the board until Space, then the board comes back with
// the player's entries and the cursor bar.
#pragma once

#include <cstdint>

#include "display/Services.h"
#include "puzzle/EntrySlots.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

// barX, barY: the cursor bar's position in puzzle-viewport pixels, to redraw it on return.
void showSolution(Services& services, const PuzzleData& puzzle, const EntrySlots& slots, int16_t barX, int16_t barY);

}  // namespace crossnumber
