// The key loop of the puzzle screen: digits, Space, the solution view, the cursor keys and Q.
#pragma once

#include "app/CellCursor.h"
#include "display/Services.h"
#include "puzzle/EntrySlots.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

// Plays `puzzle`, whose board is on the screen; returns when the player presses Q or q.
void runKeyLoop(Services& services, const PuzzleData& puzzle, EntrySlots& slots, CellCursor& cursor);

}  // namespace crossnumber
