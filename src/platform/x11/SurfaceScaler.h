// Puts the shown frame onto the window's surface: at the largest whole factor that fits, centred on black,
// or reduced by area averaging where the surface is smaller than the picture; straight from the palette
// indices into the surface's own pixel format, and only the rows that changed where the rest still stands.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "WindowPicture.h"
#include "platform/AreaReduction.h"
#include "platform/WindowGeometry.h"

struct SDL_PixelFormat;
struct SDL_Surface;
struct SDL_Window;

namespace crossnumber {

class SurfaceScaler : public WindowPicture {
 public:
  explicit SurfaceScaler(SDL_Window* window) : window_(window) {}
  void draw(const ShownFrame& frame, RowSpan rows) override;
  // The drawing alone, onto any surface: the part of the surface it changed (empty for none).
  PixelArea drawOn(SDL_Surface* surface, const ShownFrame& frame, RowSpan rows);

 private:
  // A colour as the surface holds it: its bytes in memory order.
  using SurfacePixel = std::array<uint8_t, 4>;

  static SurfacePixel surfacePixel(const SDL_PixelFormat* format, uint32_t rgb);
  void takeSurface(SDL_Surface* surface);
  void fillBars(SDL_Surface* surface) const;
  void buildScaledRow(const uint8_t* source);
  void copyScaledRows(SDL_Surface* surface, const ShownFrame& frame, int fromY, int toY);
  void copyReduced(SDL_Surface* surface, const ShownFrame& frame);

  SDL_Window* window_;
  const SDL_Surface* surface_ = nullptr;  // the surface the state below was made for
  PixelSize surfaceSize_;
  PicturePlacement placement_;
  int bytesPerPixel_ = 0;
  std::array<SurfacePixel, 16> colours_{};  // the palette in the surface's format
  std::vector<int> sourceColumns_;          // target column to source column
  std::vector<uint8_t> scaledRow_;
  AreaReduction reduction_;
  std::vector<uint32_t> reduced_;
};

}  // namespace crossnumber
