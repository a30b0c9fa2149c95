// Opening the chosen window.
#include "WindowChoice.h"

#include <cstdlib>
#include <string>

#include "platform/WindowUnavailable.h"
#include "platform/process/HostEnvironment.h"
#include "platform/wayland/WaylandPlatform.h"
#include "platform/x11/VideoDriverChoice.h"
#include "platform/x11/X11Platform.h"

namespace crossnumber {

std::unique_ptr<WindowLoop> openChosenWindow() {
  NamedDisplays named{isSet(std::getenv("DISPLAY")), isSet(std::getenv("WAYLAND_DISPLAY"))};
  if (!named.x11 && !named.wayland) throw WindowUnavailable("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  std::string causes;
  for (VideoDriver driver : videoDriverOrder(std::getenv("SDL_VIDEODRIVER"), named)) {
    try {
      if (driver == VideoDriver::wayland)
        return std::make_unique<WindowLoop>([] { return std::make_unique<WaylandPlatform>(); });
      return std::make_unique<WindowLoop>([] { return std::make_unique<X11Platform>(); });
    } catch (const WindowUnavailable& error) {
      causes += (causes.empty() ? "" : "; ") + std::string(error.what());
    }
  }
  throw WindowUnavailable("no display (" + causes + ")");
}

}  // namespace crossnumber
