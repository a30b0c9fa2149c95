// Xlib's errors handled by the game instead of Xlib's default handlers, which print their own text and
// end the process with status 1. A window destroyed by another client ends the run like a closed one;
// a lost connection to the X server, after which nothing can be shown, ends it with one line and status 1.
#pragma once

struct SDL_Window;

namespace crossnumber {

namespace x11Errors {

// Installs the handlers when `window` is on an X server; does nothing on other displays. Call after
// SDL has opened the window.
void watch(SDL_Window* window);

// Whether the X server reported the window gone (another client destroyed it). The event that says so
// wakes the event loop.
bool windowGone();

}  // namespace x11Errors

}  // namespace crossnumber
