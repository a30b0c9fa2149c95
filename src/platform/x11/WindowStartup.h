// Opening the game's window on X11 through SDL: the video driver, SDL's hints, the first size (the
// largest whole factor the desktop has room for, frame included), the way the picture reaches the
// window, and a message naming the cause when it fails.
#pragma once

#include <memory>

#include "WindowPicture.h"
#include "platform/WindowUnavailable.h"

struct SDL_Window;

namespace crossnumber {

struct OpenedWindow {
  SDL_Window* window = nullptr;
  std::unique_ptr<WindowPicture> picture;
  double frameIntervalMs = 1000.0 / 60;  // one refresh of the display
};

// Initialises SDL's video and opens the window with a way to show the picture in it, or throws
// WindowUnavailable: no process is left running without a window.
OpenedWindow openGameWindow();

}  // namespace crossnumber
