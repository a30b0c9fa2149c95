// Start-up of the SDL window.
#include "WindowStartup.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "WindowIcon.h"
#include "display/FrameRenderer.h"

namespace crossnumber {

OpenedWindow openGameWindow() {
  // These name the display to connect to; they are read only to say why no window could be opened.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  bool haveX11 = x11 && *x11;
  bool haveWayland = wayland && *wayland;
  if (!haveX11 && !haveWayland) throw WindowUnavailable("no display (DISPLAY is not set)");

  // The signals are the program's own (see TerminationSignals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A puzzle that waits for the player should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Only the drivers of the displays that are named: otherwise SDL falls back to an invisible offscreen
  // display, and a Wayland attempt without a compositor prints its own complaint.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, haveX11 && haveWayland ? "x11,wayland" : haveX11 ? "x11" : "wayland");
  // Only video: with joysticks open SDL would poll instead of sleeping.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string cause = haveX11 && haveWayland ? std::string("SDL: ") + SDL_GetError()
                        : haveX11              ? std::string("cannot connect to the X display ") + x11
                                               : std::string("cannot connect to the Wayland display ") + wayland;
    throw WindowUnavailable("no display (" + cause + ")");
  }

  OpenedWindow opened;
  SDL_Rect usable{0, 0, frameWidth, frameHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  int scale = std::max(1, std::min(usable.w / frameWidth, usable.h / frameHeight));
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    opened.frameIntervalMs = 1000.0 / mode.refresh_rate;

  opened.window = SDL_CreateWindow("The KELVANTRO Crossnumber", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   frameWidth * scale, frameHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!opened.window) {
    std::string reason = SDL_GetError();
    SDL_Quit();
    throw WindowUnavailable("SDL_CreateWindow failed: " + reason);
  }
  // The game's own icon for title bars and task switchers (SDL copies the pixels).
  if (SDL_Surface* icon =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(windowIconPixels), windowIconSize, windowIconSize,
                                             32, windowIconSize * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(opened.window, icon);
    SDL_FreeSurface(icon);
  }
  // Below 1x the digits would be shrunk unevenly and become illegible.
  SDL_SetWindowMinimumSize(opened.window, frameWidth, frameHeight);
  return opened;
}

}  // namespace crossnumber
