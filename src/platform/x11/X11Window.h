// Making the game's X window: on the screen's default visual (with a colormap of its own holding the 16
// colours in cells 0 to 15 where that visual is paletted), at the first size that fits the desktop, with
// the properties window managers and task switchers read: the title, WM_CLASS (the desktop file's name),
// the close button (WM_DELETE_WINDOW), the process, the minimum size and the game's icon.
#pragma once

#include <xcb/xcb.h>

#include <optional>

#include "X11Connection.h"
#include "X11Picture.h"
#include "platform/WindowGeometry.h"

namespace crossnumber {

struct X11WindowMade {
  xcb_window_t window = 0;
  xcb_colormap_t ownColormap = 0;  // 0 where the screen's own is used
  PixelSize size;
  PixelSize usable;  // the desktop's room for windows the size was chosen for
  X11PixelFormat format;
};

// Makes the window and asks for it to be shown, or throws WindowUnavailable.
X11WindowMade makeGameWindow(const X11Connection& connection);

// The first size made again to fit the frame the window manager says it has put round the window (its
// _NET_FRAME_EXTENTS), where that differs from the frame assumed at first: the size the window is given,
// or nothing where the first size fits as well.
std::optional<PixelSize> refittedFirstSize(const X11Connection& connection, xcb_window_t window, PixelSize usable,
                                           PixelSize first);

}  // namespace crossnumber
