// Opening the game's window: the video driver of the display that is named, SDL's hints, the first size
// (the largest whole factor the desktop has room for), and a message naming the cause when it fails.
#pragma once

#include <stdexcept>

struct SDL_Window;

namespace crossnumber {

// No window could be opened; the text names the cause.
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OpenedWindow {
  SDL_Window* window = nullptr;
  double frameIntervalMs = 1000.0 / 60;  // one refresh of the display
};

// Initialises SDL's video and opens the window, or throws WindowUnavailable.
OpenedWindow openGameWindow();

}  // namespace crossnumber
