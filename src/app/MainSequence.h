// The run from start to end: title, puzzle screen, key loop, shut-down.
#pragma once

#include "display/Platform.h"

namespace crossnumber {

// Runs the whole game on the platform and returns the exit status (0). A display failure before the
// run-wide failure policy is installed throws FatalDisplayError.
int runGame(Platform& platform);

}  // namespace crossnumber
