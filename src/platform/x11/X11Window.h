// The X connection and window under an SDL window, for the parts of the window that talk to the X server
// themselves (errors, the colormap, fullscreen without a manager). Kept free of Xlib's header, whose
// macros (Status, None, Bool) would clash with the game's own names wherever this is included.
#pragma once

#include <optional>

struct SDL_Window;
// Xlib's own name of its Display.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier)

namespace crossnumber {

struct X11Window {
  // SDL's connection: requests on it are in order with SDL's own.
  _XDisplay* display = nullptr;  // NOLINT(bugprone-reserved-identifier)
  unsigned long window = 0;      // the XID
};

// The X connection and window of `window`, or nothing when it is not on an X server.
std::optional<X11Window> x11WindowOf(SDL_Window* window);

}  // namespace crossnumber
