// The closing screen handed to the terminal the game was started from, where it stays after the window
// has gone.
#pragma once

#include "display/DisplayMemory.h"

namespace crossnumber {

// Writes the terminal copy of `memory` to standard output when that is a terminal, and says whether it
// was one.
bool leaveOnTerminal(const DisplayMemory& memory);

}  // namespace crossnumber
