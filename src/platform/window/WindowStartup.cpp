// Start-up of the SDL window.
#include "WindowStartup.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "HostEnvironment.h"
#include "RendererScaler.h"
#include "SessionBus.h"
#include "SurfaceScaler.h"
#include "VideoDriverChoice.h"
#include "WaylandProbe.h"
#include "WindowGeometry.h"
#include "WindowIcon.h"
#include "X11Palette.h"
#include "display/FrameRenderer.h"

namespace crossnumber {

namespace {

// A compositor answers in a millisecond; one that has not within this is not going to.
constexpr int waylandAnswerTimeoutMs = 700;

bool sdlHasDriver(const char* driver) {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (std::strcmp(SDL_GetVideoDriver(i), driver) == 0) return true;
  return false;
}

// Why the named Wayland display cannot be used, or nothing when its compositor answers with what a
// window needs. SDL is not asked to try in these cases: libwayland would print its own complaint about
// them first, and SDL would wait for ever or crash.
std::string waylandDisplayProblem(const std::string& name) {
  std::string path = name;
  if (name.front() != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!isSet(runtime)) return "XDG_RUNTIME_DIR is not set";
    path = std::string(runtime) + "/" + name;
  }
  if (!isSocket(path)) return "no socket at " + path;
  return waylandCompositorProblem(path, waylandAnswerTimeoutMs);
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

// Why `driver` could not be started on the display the environment names for it, or nothing once it is.
std::string tryVideo(VideoDriver driver) {
  if (driver == VideoDriver::x11) return startVideo("x11", std::string("X display ") + std::getenv("DISPLAY"));
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string display = std::string("Wayland display ") + wayland;
  std::string problem = waylandDisplayProblem(wayland);
  return problem.empty() ? startVideo("wayland", display) : "cannot connect to the " + display + ": " + problem;
}

void startAnyVideo() {
  // These name the displays to connect to.
  NamedDisplays named{isSet(std::getenv("DISPLAY")), isSet(std::getenv("WAYLAND_DISPLAY"))};
  if (!named.x11 && !named.wayland) throw WindowUnavailable("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  std::string causes;
  for (VideoDriver driver : videoDriverOrder(std::getenv("SDL_VIDEODRIVER"), named)) {
    std::string cause = tryVideo(driver);
    if (cause.empty()) return;
    causes += (causes.empty() ? "" : "; ") + cause;
  }
  throw WindowUnavailable("no display (" + causes + ")");
}

// The window's own surface where the display gives one (X11: drawn in memory, as the figures are
// measured); otherwise a renderer, the one SDL_RENDER_DRIVER names first. SDL's software renderer is no
// way round a missing surface, since it draws into that surface, so only the others are tried.
std::unique_ptr<WindowPicture> pictureFor(SDL_Window* window) {
  if (SDL_GetWindowSurface(window)) return std::make_unique<SurfaceScaler>(window);
  std::string causes = std::string("no window surface: ") + SDL_GetError();
  std::vector<std::pair<int, SDL_RendererInfo>> drivers;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) drivers.emplace_back(i, info);
  }
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  std::stable_partition(drivers.begin(), drivers.end(), [named](const auto& driver) {
    return named && SDL_strcasecmp(driver.second.name, named) == 0;
  });
  for (const auto& [index, info] : drivers) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, index, 0))
      return std::make_unique<RendererScaler>(renderer);
    causes += std::string("; no ") + info.name + " renderer: " + SDL_GetError();
  }
  throw WindowUnavailable(causes);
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
  refuseBusAutolaunch();
  // The signals are the program's own (see TerminationSignals), and a window surface is one drawn in
  // memory, never one SDL fakes with a renderer of its own (where the display has none, the game makes
  // the renderer itself, at whole device pixels): settings of the game's, whatever the environment says.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  // A puzzle that waits for the player should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Only video: with joysticks open SDL would poll instead of sleeping.
  startAnyVideo();

  OpenedWindow opened;
  SDL_Rect usable{0, 0, frameWidth, frameHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  PixelSize client = firstClientSize({usable.w, usable.h}, assumedDecorations);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    opened.frameIntervalMs = 1000.0 / mode.refresh_rate;

  // Made hidden, so that it is shown once, on the visual it keeps, with its icon and size limits set. A
  // display that scales its output (Wayland at 2x) gives the window a buffer of its device pixels.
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
