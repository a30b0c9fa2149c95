// Fullscreen on and off. On X the window asks the window manager (the _NET_WM_STATE request) and, when
// no manager that can do it is running, takes the whole screen itself and goes back to its old place:
// SDL's own switch waits up to 100 ms for a manager on every toggle, and on a bare server it leaves SDL
// with a size the window never got, so the picture stays shifted. Other displays use SDL's switch.
#pragma once

#include <SDL.h>

namespace crossnumber {

class Fullscreen {
 public:
  void toggle(SDL_Window* window);

 private:
  bool on_ = false;
  SDL_Rect windowed_{};  // where the window was before it took the screen itself
};

}  // namespace crossnumber
