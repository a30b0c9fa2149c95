// Start-up of the SDL window.
#include "WindowStartup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "SdlCalls.h"
#include "SessionBus.h"
#include "SurfaceScaler.h"
#include "WindowIcon.h"
#include "X11Palette.h"
#include "display/FrameRenderer.h"
#include "platform/WindowGeometry.h"

namespace crossnumber {

namespace {

bool sdlHasDriver(const char* driver) {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (std::strcmp(SDL_GetVideoDriver(i), driver) == 0) return true;
  return false;
}

// Starts SDL's video on its X11 driver alone, whatever SDL_VIDEODRIVER says (an environment that names
// "dummy" or "offscreen" would give a window nobody can see or type into).
void startX11Video() {
  std::string display = std::string("X display ") + std::getenv("DISPLAY");
  if (!sdlHasDriver("x11")) throw WindowUnavailable("this SDL has no x11 driver for the " + display);
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowUnavailable("cannot connect to the " + display);
}

// The window's own surface, drawn in memory (X11 always gives one).
std::unique_ptr<WindowPicture> pictureFor(SDL_Window* window) {
  if (SDL_GetWindowSurface(window)) return std::make_unique<SurfaceScaler>(window);
  throw WindowUnavailable(std::string("no window surface: ") + SDL_GetError());
}

// The frame the window manager has put round the window, or the assumed one while it has said nothing.
Decorations decorationsOf(SDL_Window* window) {
  Decorations frame;
  bool told = SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0;
  bool none = frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0;
  return told && !none ? frame : assumedDecorations;
}

// Below 1x the digits would be shrunk unevenly: the window may not be made smaller than the picture,
// unless the screen itself is.
void setMinimumSize(SDL_Window* window, PixelSize client) {
  SDL_SetWindowMinimumSize(window, std::min(frameWidth, client.width), std::min(frameHeight, client.height));
}

}  // namespace

OpenedWindow openGameWindow() {
  loadSdlLibrary();
  refuseBusAutolaunch();
  // The signals are the program's own (see TerminationSignals), and a window surface is one drawn in
  // memory, never one SDL fakes with a renderer of its own: settings of the game's, whatever the
  // environment says.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  // A puzzle that waits for the player should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Only video: with joysticks open SDL would poll instead of sleeping.
  startX11Video();

  OpenedWindow opened;
  SDL_Rect usable{0, 0, frameWidth, frameHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  PixelSize client = firstClientSize({usable.w, usable.h}, assumedDecorations);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    opened.frameIntervalMs = 1000.0 / mode.refresh_rate;

  // Made hidden, so that it is shown once, on the visual it keeps, with its icon and size limits set.
  opened.window =
      SDL_CreateWindow("The KELVANTRO Crossnumber", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, client.width,
                       client.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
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
  setMinimumSize(opened.window, client);
  opened.picture = pictureFor(opened.window);
  SDL_ShowWindow(opened.window);
  // A window manager says how large its frame is as it takes the window on (on X, a property SDL reads
  // among the events of the mapping), mostly before the window is shown: the first size is made to fit
  // that frame. One said later leaves the assumed frame, which fits as well.
  SDL_PumpEvents();
  PixelSize fitting = firstClientSize({usable.w, usable.h}, decorationsOf(opened.window));
  if (fitting.width != client.width || fitting.height != client.height) {
    setMinimumSize(opened.window, fitting);
    SDL_SetWindowSize(opened.window, fitting.width, fitting.height);
    SDL_SetWindowPosition(opened.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  return opened;
}

}  // namespace crossnumber
