// The window the game plays in: the game's own Wayland window or the SDL window on X11, tried in the
// order VideoDriverChoice gives for the displays the environment names.
#pragma once

#include <memory>

#include "display/Platform.h"

namespace crossnumber {

// The first window of the order that opens, or throws WindowUnavailable naming why each could not.
std::unique_ptr<Platform> openChosenWindow();

}  // namespace crossnumber
