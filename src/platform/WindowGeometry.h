// Where the picture goes in a window of a given size, and how large the window is made at first. The
// picture is shown at a whole factor wherever it fits, so that every game pixel is a block of whole
// device pixels; only a window smaller than 640x480 gets it reduced.
#pragma once

#include <optional>

#include "display/PointerPress.h"

namespace crossnumber {

struct PixelSize {
  int width = 0;
  int height = 0;
};

struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The picture's place in a drawable area: centred, `scale` device pixels per game pixel; `scale` 0 when
// the area is smaller than the picture and the picture is reduced to the largest 4:3 area that fits.
struct PicturePlacement {
  int scale = 0;
  PixelArea area;
};

// The frame a window manager puts round the client area: title bar and borders.
struct Decorations {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// What a window manager's frame is taken to be before the manager has said: a title bar and thin
// borders of the usual desktops, a little more than most of them draw.
inline constexpr Decorations assumedDecorations{40, 8, 8, 8};

PicturePlacement placePicture(PixelSize drawable);

// The game pixel under the point (x, y) of a window `window` big in the units its pointer events come in,
// whose drawable is `drawable` device pixels big with the picture placed by placePicture: the point is
// taken to device pixels, then into the picture, whole factor or reduced alike. Nothing for a point in
// the black bars round the picture or outside the window.
std::optional<GamePixel> gamePixelAt(PixelSize window, PixelSize drawable, int x, int y);

// The client area to open the window with: the picture at the largest whole factor whose window, frame
// included, fits the usable area of the screen; on a screen too small for 1x, the largest 4:3 area
// that fits.
PixelSize firstClientSize(PixelSize usable, Decorations frame);

}  // namespace crossnumber
