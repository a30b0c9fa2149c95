// The key loop of the puzzle screen: digits, Space, the solution view, the cursor keys and Q.
#pragma once

#include "app/CellCursor.h"
#include "display/Services.h"
#include "puzzle/EntrySlots.h"

namespace crossnumber {

// Returns when the player presses Q or q.
void runKeyLoop(Services& services, EntrySlots& slots, CellCursor& cursor);

}  // namespace crossnumber
