// How large the window's buffer is made for its size on the desktop and the output's scale: in device
// pixels, so that the picture gets the largest whole factor of them. An integer scale goes through the
// surface's buffer scale; a fractional one (where the compositor offers it, with a viewport to say the
// size on the desktop) through a buffer of exactly the device pixels.
#pragma once

#include "platform/window/WindowGeometry.h"

namespace crossnumber {

struct SurfaceLayout {
  PixelSize buffer;     // device pixels
  int bufferScale = 1;  // wl_surface's buffer scale
  bool viewport = false;
};

// `logical` is the surface's size on the desktop; `fractional120` the compositor's preferred scale in
// 120ths (0 when it has not said, or offers no fractional scales); `integerScale` the largest scale of
// the outputs the surface is on.
SurfaceLayout layoutFor(PixelSize logical, int integerScale, int fractional120);

// The size on the desktop to open the window with, on an output of `mode` device pixels at `scale`
// (the desktop's own frame round it is assumed, as on X11).
PixelSize firstLogicalSize(PixelSize mode, double scale);

}  // namespace crossnumber
