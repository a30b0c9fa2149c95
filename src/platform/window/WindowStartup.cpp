// Start-up of the SDL window.
#include "WindowStartup.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HostEnvironment.h"
#include "SessionBus.h"
#include "WindowIcon.h"
#include "X11Palette.h"
#include "display/FrameRenderer.h"

namespace crossnumber {

namespace {

bool sdlHasDriver(const char* driver) {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (std::strcmp(SDL_GetVideoDriver(i), driver) == 0) return true;
  return false;
}

// Why the named Wayland display cannot be reached, or nothing when its socket is there. SDL is not
// asked to try in these cases: libwayland would print its own complaint about them first.
std::string waylandSocketProblem(const std::string& name) {
  std::string path = name;
  if (name.front() != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!isSet(runtime)) return "XDG_RUNTIME_DIR is not set";
    path = std::string(runtime) + "/" + name;
  }
  return isSocket(path) ? std::string() : "no socket at " + path;
}

// Starts SDL's video on `driver` alone: the driver is the game's choice, whatever SDL_VIDEODRIVER says
// (an environment that names "dummy" or "offscreen" would give a window nobody can see or type into).
// Returns why it failed, or nothing.
std::string startVideo(const char* driver, const std::string& display) {
  if (!sdlHasDriver(driver)) return "this SDL has no " + std::string(driver) + " driver for the " + display;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "cannot connect to the " + display;
  return {};
}

// X first where both are named, as SDL orders them.
void startAnyVideo() {
  // These name the displays to connect to.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!isSet(x11) && !isSet(wayland)) throw WindowUnavailable("no display (DISPLAY is not set)");

  std::string causes;
  auto failed = [&causes](const std::string& cause) { causes += (causes.empty() ? "" : "; ") + cause; };
  if (isSet(x11)) {
    std::string cause = startVideo("x11", std::string("X display ") + x11);
    if (cause.empty()) return;
    failed(cause);
  }
  if (isSet(wayland)) {
    std::string display = std::string("Wayland display ") + wayland;
    std::string problem = waylandSocketProblem(wayland);
    std::string cause =
        problem.empty() ? startVideo("wayland", display) : "cannot connect to the " + display + ": " + problem;
    if (cause.empty()) return;
    failed(cause);
  }
  throw WindowUnavailable("no display (" + causes + ")");
}

}  // namespace

OpenedWindow openGameWindow() {
  refuseBusAutolaunch();
  // The signals are the program's own (see TerminationSignals), and the window's surface is drawn in
  // memory: settings of the game's, whatever the environment says.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // A puzzle that waits for the player should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Only video: with joysticks open SDL would poll instead of sleeping.
  startAnyVideo();

  OpenedWindow opened;
  SDL_Rect usable{0, 0, frameWidth, frameHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  int scale = std::max(1, std::min(usable.w / frameWidth, usable.h / frameHeight));
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    opened.frameIntervalMs = 1000.0 / mode.refresh_rate;

  // Made hidden, so that it is shown once, on the visual it keeps, with its icon and size limits set.
  opened.window = SDL_CreateWindow("The KELVANTRO Crossnumber", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   frameWidth * scale, frameHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!opened.window) {
    std::string reason = SDL_GetError();
    SDL_Quit();
    throw WindowUnavailable("SDL_CreateWindow failed: " + reason);
  }
  opened.window = withOwnPaletteWhereNeeded(opened.window);
  // The game's own icon for title bars and task switchers (SDL copies the pixels).
  if (SDL_Surface* icon =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(windowIconPixels), windowIconSize, windowIconSize,
                                             32, windowIconSize * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(opened.window, icon);
    SDL_FreeSurface(icon);
  }
  // Below 1x the digits would be shrunk unevenly and become illegible.
  SDL_SetWindowMinimumSize(opened.window, frameWidth, frameHeight);
  SDL_ShowWindow(opened.window);
  return opened;
}

}  // namespace crossnumber
