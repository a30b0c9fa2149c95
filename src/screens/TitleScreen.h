// The title screen and its blinking prompt.
#pragma once

#include "display/Services.h"
#include "screens/PuzzleHeading.h"

namespace crossnumber {

// Names the puzzle in its top row.
void drawTitleScreen(Services& services, const PuzzleHeading& heading = builtInHeading);
// Returns after the first pass whose poll found a key; the key is dropped.
void blinkPromptUntilKey(Services& services);

}  // namespace crossnumber
