// Fullscreen on and off. On X the window asks the window manager (the _NET_WM_STATE request) and, when
// no manager that can do it is running, takes the whole screen itself and goes back to its old place:
// SDL's own switch waits up to 100 ms for a manager on every toggle, and on a bare server it leaves SDL
// with a size the window never got, so the picture stays shifted. Other displays use SDL's switch.
#pragma once

struct SDL_Window;

namespace crossnumber {

class Fullscreen {
 public:
  void toggle(SDL_Window* window);

 private:
  struct Place {
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
  };
  bool on_ = false;
  Place windowed_;  // where the window was before it took the screen itself
};

}  // namespace crossnumber
