// The Wayland window as a module of the program's own (crossnumber-wayland.so), loaded only when the
// game opens a Wayland window, so that a start on X11 maps none of libwayland's, libdecor's or libffi's
// pages. Its one entry point makes the window; what the module holds of the shared code is its own copy,
// so what the game set in its copy before (the control letters' pass) is handed over.
#pragma once

#include "platform/window/WindowProtocol.h"

namespace crossnumber {

inline constexpr const char* waylandModuleFile = "crossnumber-wayland.so";
inline constexpr const char* openWaylandWindowSymbol = "crossnumberOpenWaylandWindow";

struct WaylandModuleSettings {
  bool controlLetters = false;  // see passControlLetters
};

// Opens the window (the caller owns it), or throws WindowUnavailable.
using OpenWaylandWindow = WindowProtocol* (*)(const WaylandModuleSettings& settings);

}  // namespace crossnumber
