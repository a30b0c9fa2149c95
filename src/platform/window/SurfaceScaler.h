// Puts the shown frame onto the window's surface: at the largest whole factor that fits, centred on black,
// or shrunk to fit a surface smaller than the picture; nearest neighbour, straight from the palette
// indices into the surface's own pixel format, and only the rows that changed where the rest still stands.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ShownFrame.h"

struct SDL_Surface;
struct SDL_Window;

namespace crossnumber {

class SurfaceScaler {
 public:
  // Sends `rows` of `frame` to the window; every row, and the black bars, when `whole` is set or the
  // surface is not the one drawn on last time.
  void draw(SDL_Window* window, const ShownFrame& frame, RowSpan rows, bool whole);

 private:
  std::vector<int> sourceColumns_;  // target column to source column, kept between frames
  std::vector<uint8_t> scaledRow_;
  const SDL_Surface* lastSurface_ = nullptr;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
};

}  // namespace crossnumber
