// What the terminal on a file descriptor can show, asked of the terminal driver and the environment.
#pragma once

#include "display/TerminalCopy.h"

namespace crossnumber {

// The size from the driver (TIOCGWINSZ), the capabilities that TERM and NO_COLOR give, and whether the
// locale's character set is UTF-8.
TerminalCapabilities queryTerminal(int fd);

}  // namespace crossnumber
