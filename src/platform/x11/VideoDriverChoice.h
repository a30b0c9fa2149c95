// Which window the game tries to open, and in which order: only those that show a real window on a
// display the environment names (DISPLAY for the X11 window, WAYLAND_DISPLAY for the Wayland one). Wayland
// goes first where both are named, as under Xwayland, since its window is drawn in device pixels at every
// scale, unless SDL_VIDEODRIVER asks for X11 (the variable the game's releases on SDL read, still taken);
// names that show nothing (dummy, offscreen) are never taken from it.
#pragma once

#include <string_view>
#include <vector>

namespace crossnumber {

enum class VideoDriver { x11, wayland };

struct NamedDisplays {
  bool x11 = false;
  bool wayland = false;
};

// `requested` is SDL_VIDEODRIVER, a comma-separated list (null when unset).
std::vector<VideoDriver> videoDriverOrder(const char* requested, NamedDisplays named);

// The window's name in SDL_VIDEODRIVER.
std::string_view driverName(VideoDriver driver);

}  // namespace crossnumber
