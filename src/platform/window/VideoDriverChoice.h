// Which of SDL's video drivers the game tries, and in which order: only those that show a real window
// on a display the environment names (DISPLAY for X11, WAYLAND_DISPLAY for Wayland). X11 goes first where
// both are named, as under Xwayland, unless SDL_VIDEODRIVER asks for the other one; drivers that show
// nothing (dummy, offscreen) are never taken from it.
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

// SDL's name of the driver.
std::string_view sdlName(VideoDriver driver);

}  // namespace crossnumber
