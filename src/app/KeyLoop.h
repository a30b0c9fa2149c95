// The key loop of the puzzle screen: digits, Space, the solution view, the cursor keys and Q.
#pragma once

#include "app/CellCursor.h"
#include "app/PlayerAids.h"
#include "display/Services.h"
#include "puzzle/EntrySlots.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

// How the key loop ended: Q, or with the aids on Page Down or Page Up.
enum class KeyLoopEnd { quit, nextPuzzle, previousPuzzle };

// Plays `puzzle`, whose board is on the screen; returns when the player presses Q or q. With `aids` the
// aids' keys act too and every change goes through them; without, the loop is the 1995 one.
KeyLoopEnd runKeyLoop(Services& services, const PuzzleData& puzzle, EntrySlots& slots, CellCursor& cursor,
                      PuzzleAids* aids = nullptr);

}  // namespace crossnumber
