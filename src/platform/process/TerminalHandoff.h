// The closing screen handed to the terminal the game was started from, where it stays after the window
// has gone.
#pragma once

#include <functional>

#include "display/DisplayMemory.h"

namespace crossnumber {

// Writes the terminal copy of `memory` to standard output when that is a terminal, and says whether it
// was one.
bool leaveOnTerminal(const DisplayMemory& memory);

// What a desktop window does at the end of the run, for endRunInWindow.
struct ClosingWindow {
  std::function<void()> hide;                      // the window goes without being shown again
  std::function<void(const DisplayMemory&)> show;  // pending events taken, earlier keys dropped, screen shown
  std::function<bool()> keyOrEnd;                  // a key typed since, the window closed, or a signal
  std::function<void()> sleep;                     // until something happens
};

// The end of a run in a desktop window, the same for every backend. A window the player closed (or a
// signal) is not shown again, and the closing screen stays on the player's terminal unless the terminal
// itself has gone (SIGHUP). Otherwise the window shows it; where no terminal takes the copy (started from
// the desktop menu) the window is the only display and keeps it until a key typed after it appeared, the
// window's close or a signal. That is the one wait of the program that no routine of the game asked for.
void endRunInWindow(const ClosingWindow& window, bool quitRequested, const DisplayMemory& memory);

}  // namespace crossnumber
