// Which termination signals the program takes itself (SIGINT, SIGTERM, SIGHUP, unless the process was
// started with one ignored: nohup, `trap '' INT`), and blocking them. Plain system calls only, so that the
// executable can block them before it loads anything (see main.cpp).
#pragma once

#include <csignal>

namespace crossnumber {

// The termination signals not ignored at start.
sigset_t takenTerminationSignals();

// Blocks those signals in the calling thread, and so in every thread it starts later.
void blockTerminationSignals();

}  // namespace crossnumber
