// SDL's window-manager information, asked for in one place.
#include "X11Window.h"

#include <SDL_syswm.h>

#include "SdlCalls.h"

namespace crossnumber {

std::optional<X11Window> x11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace crossnumber
