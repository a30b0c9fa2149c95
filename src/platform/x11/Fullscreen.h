// Fullscreen on and off. The window asks the window manager (the _NET_WM_STATE request) and, when no
// manager that can do it is running, takes the whole screen itself and goes back to its old place.
#pragma once

#include "X11Connection.h"

namespace crossnumber {

class Fullscreen {
 public:
  void toggle(const X11Connection& connection, xcb_window_t window);

 private:
  struct Place {
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
  };
  bool on_ = false;
  Place windowed_;  // where the window was before it took the screen itself
};

}  // namespace crossnumber
