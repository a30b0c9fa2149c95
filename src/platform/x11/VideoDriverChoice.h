// Which window the game tries to open, and in which order: only those that show a real window on a
// display the environment names (DISPLAY for X11 through SDL, WAYLAND_DISPLAY for the game's own Wayland
// window). Wayland goes first where both are named, as under Xwayland, since its window is drawn in
// device pixels at every scale, unless SDL_VIDEODRIVER asks for X11; drivers that show nothing (dummy,
// offscreen) are never taken from it.
#pragma once

#include <string_view>
#include <vector>

namespace crossnumber {

enum class VideoDriver { x11, wayland };

struct NamedDisplays {
  bool x11 = false;
  bool wayland = false;
};

// `requested` is SDL_VIDEODRIVER as SDL reads it, a comma-separated list (null when unset).
std::vector<VideoDriver> videoDriverOrder(const char* requested, NamedDisplays named);

// SDL's name of the driver (and the name SDL_VIDEODRIVER gives it).
std::string_view sdlName(VideoDriver driver);

}  // namespace crossnumber
