// What the terminal on a file descriptor can show, asked of the terminal driver and the environment.
#pragma once

#include "display/TerminalCopy.h"

namespace crossnumber {

// The size from the driver (TIOCGWINSZ) and the capabilities that TERM and NO_COLOR give.
TerminalCapabilities queryTerminal(int fd);

}  // namespace crossnumber
