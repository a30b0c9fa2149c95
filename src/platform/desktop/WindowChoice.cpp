// Opening the chosen window.
#include "WindowChoice.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "platform/PcKeyboard.h"
#include "platform/WindowUnavailable.h"
#include "platform/process/GameModule.h"
#include "platform/process/HostEnvironment.h"
#include "platform/wayland/WaylandModule.h"
#include "platform/x11/VideoDriverChoice.h"
#include "platform/x11/X11Platform.h"

namespace crossnumber {

namespace {

// The Wayland window from its module, loaded now and never unloaded: the window's code lives in it.
std::unique_ptr<WindowProtocol> openWaylandWindow() {
  std::string error;
  void* module = openGameModule(waylandModuleFile, error);
  // Without a module, dlsym is skipped and error keeps the reason openGameModule gave.
  auto open = module ? reinterpret_cast<OpenWaylandWindow>(dlsym(module, openWaylandWindowSymbol)) : nullptr;
  if (module && !open) {
    // Asked straight after dlsym, before another dl call can replace the message. It may be null,
    // which a std::string must not be assigned.
    const char* why = dlerror();
    error = why ? why : "no entry point";
  }
  // This exception type lets openChosenWindow go on to the next driver.
  if (!open) throw WindowUnavailable("the Wayland window's module did not load: " + error);
  WaylandModuleSettings settings;
  settings.controlLetters = controlLettersPassed();
  // The unique_ptr takes ownership of the window that the module's function returns.
  return std::unique_ptr<WindowProtocol>(open(settings));
}

}  // namespace

std::unique_ptr<WindowLoop> openChosenWindow() {
  NamedDisplays named{isSet(std::getenv("DISPLAY")), isSet(std::getenv("WAYLAND_DISPLAY"))};
  if (!named.x11 && !named.wayland) throw WindowUnavailable("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  std::string causes;
  // The first driver that opens returns at once. Only WindowUnavailable moves on to the next;
  // other exceptions leave the function.
  for (VideoDriver driver : videoDriverOrder(std::getenv("SDL_VIDEODRIVER"), named)) {
    try {
      if (driver == VideoDriver::wayland) return std::make_unique<WindowLoop>(openWaylandWindow);
      return std::make_unique<WindowLoop>([] { return std::make_unique<X11Platform>(); });
    } catch (const WindowUnavailable& error) {
      // Two failures read "first; second", in the order tried.
      causes += (causes.empty() ? "" : "; ") + std::string(error.what());
    }
  }
  throw WindowUnavailable("no display (" + causes + ")");
}

}  // namespace crossnumber
