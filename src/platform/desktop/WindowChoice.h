// The window the game plays in: the game's own window on Wayland or on X11, tried in the order
// VideoDriverChoice gives for the displays the environment names.
#pragma once

#include <memory>

#include "platform/window/WindowLoop.h"

namespace crossnumber {

// The first window of the order that opens, or throws WindowUnavailable naming why each could not.
std::unique_ptr<WindowLoop> openChosenWindow();

}  // namespace crossnumber
