// The desktop-window role of the game's surface, in one of two ways: plain xdg-shell where the compositor
// draws the windows' frames itself (it offers server-side decorations, as sway and KDE do), or libdecor
// where a program must draw its own (GNOME, weston), so that its frame plugin is loaded only there.
#pragma once

#include <memory>

#include "platform/WindowGeometry.h"

struct wl_surface;

namespace crossnumber {

class WaylandConnection;

// What the role tells the window.
class ToplevelEvents {
 public:
  virtual ~ToplevelEvents() = default;
  // The compositor's size for the window (0 by 0: the window's own choice) and its state; returns the
  // size the window takes.
  virtual PixelSize configured(PixelSize suggested, bool fullscreen, bool tiled) = 0;
  virtual void closeRequested() = 0;
  // The frame changed something of its own that is shown with the window's next commit.
  virtual void commitWanted() = 0;
};

class Toplevel {
 public:
  virtual ~Toplevel() = default;
  virtual void setFullscreen(bool on) = 0;
  virtual void setMinimumSize(PixelSize size) = 0;
  // Takes the window off the desktop.
  virtual void hide() = 0;
};

inline constexpr const char* windowTitle = "The KELVANTRO Crossnumber";
// The desktop file's name, by which docks find the game's icon and name.
inline constexpr const char* appId = "crossnumber";

// Plain xdg-shell with the compositor's frame, or nothing when the compositor draws no frames.
std::unique_ptr<Toplevel> serverDecoratedToplevel(WaylandConnection& connection, wl_surface* surface,
                                                  ToplevelEvents& events);
// libdecor's frame (the compositor's own where libdecor finds one); throws WindowUnavailable.
std::unique_ptr<Toplevel> libdecorToplevel(WaylandConnection& connection, wl_surface* surface, ToplevelEvents& events);

}  // namespace crossnumber
