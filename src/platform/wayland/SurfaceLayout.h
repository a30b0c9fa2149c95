// How large the window's picture buffer is made for its size on the desktop and the output's scale: in
// device pixels, so that the picture gets the largest whole factor of them. An integer scale goes through
// the surface's buffer scale; a fractional one (where the compositor offers it) through a buffer of
// exactly the device pixels that a viewport shows at the window's size. Where the black round the
// picture can be left to a background stretched from a single pixel, the buffer holds the picture alone
// (a quarter of a full-screen window's memory at 1x), placed centred on that background.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/WindowGeometry.h"

namespace crossnumber {

struct SurfaceLayout {
  PixelSize buffer;          // device pixels
  int bufferScale = 1;       // the buffer's scale on the surface
  bool viewport = false;     // shown at `shownSize` through a viewport (a fractional scale)
  PixelSize shownSize;       // on the desktop
  PixelSize position;        // of the picture's surface in the window, on the desktop
  bool pictureOnly = false;  // the buffer holds the picture without its black bars
};

// `logical` is the window's size on the desktop; `fractional120` the compositor's preferred scale in
// 120ths (0 when it has not said, or offers no fractional scales); `integerScale` the largest scale of
// the outputs the surface is on; `background` whether a background can show the black round a buffer of
// the picture alone.
SurfaceLayout layoutFor(PixelSize logical, int integerScale, int fractional120, bool background);

// The game pixel under the pointer at (x256, y256), in 256ths of a desktop pixel, on the window's
// surface, or on the picture's own surface where `onPicture`, with `layout` shown; nothing on the black
// round the picture. The point is taken to the buffer's device pixels, whole factor or reduced alike.
std::optional<GamePixel> gamePixelOn(const SurfaceLayout& layout, bool onPicture, int32_t x256, int32_t y256);

// The size on the desktop to open the window with, on an output of `mode` device pixels at `scale`
// (the desktop's own frame round it is assumed, as on X11).
PixelSize firstLogicalSize(PixelSize mode, double scale);
// The same at the compositor's fractional scale (in 120ths): the window's device pixels are the picture at
// the largest whole factor that fits, so that it fills the window.
PixelSize firstLogicalSizeAtFraction(PixelSize mode, int fractional120);

}  // namespace crossnumber
