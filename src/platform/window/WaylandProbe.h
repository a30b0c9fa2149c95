// A look at a Wayland compositor before SDL is let near it: SDL's Wayland driver waits without end for a
// compositor that never answers and crashes on one that hangs up, so the game first asks the compositor
// itself, with a deadline, for the globals a desktop window needs.
#pragma once

#include <string>

namespace crossnumber {

// Why the compositor listening at `socketPath` cannot give the game a window (it hung up, did not answer
// within `timeoutMs`, reported an error or offers no desktop windows), or nothing when it can.
std::string waylandCompositorProblem(const std::string& socketPath, int timeoutMs);

}  // namespace crossnumber
