// Writing the terminal copy.
#include "TerminalHandoff.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "TerminalQuery.h"
#include "TerminationSignals.h"
#include "display/TerminalCopy.h"

namespace crossnumber {

bool leaveOnTerminal(const DisplayMemory& memory) {
  if (!isatty(STDOUT_FILENO)) return false;
  // Drawn for the terminal it goes to: its size, whether it takes colours and cursor movement.
  std::string copy = terminalCopy(memory, queryTerminal(STDOUT_FILENO));
  const char* data = copy.data();
  size_t left = copy.size();
  while (left > 0) {
    ssize_t written = ::write(STDOUT_FILENO, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

void endRunInWindow(const ClosingWindow& window, bool quitRequested, const DisplayMemory& memory) {
  if (quitRequested) {
    window.hide();
    if (terminationSignals::received() != SIGHUP) leaveOnTerminal(memory);
    return;
  }
  window.show(memory);
  // The copy on the terminal is the screen that stays: the window goes at once.
  if (leaveOnTerminal(memory)) return;
  while (!window.keyOrEnd()) window.sleep();
}

}  // namespace crossnumber
