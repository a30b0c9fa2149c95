// The terminal's size and capabilities, read from the system; the decision itself is decideTerminal's.
#include "TerminalQuery.h"

#include <sys/ioctl.h>

#include <cstdlib>

namespace crossnumber {

TerminalCapabilities queryTerminal(int fd) {
  winsize size{};
  const bool sized = ioctl(fd, TIOCGWINSZ, &size) == 0;
  return decideTerminal(std::getenv("TERM"), std::getenv("NO_COLOR"), sized ? size.ws_row : 0, sized ? size.ws_col : 0);
}

}  // namespace crossnumber
