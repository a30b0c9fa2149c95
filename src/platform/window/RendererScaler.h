// Puts the shown frame into the window through an SDL renderer, for displays that give a window no surface
// of its own (Wayland): the changed rows go into a 640x480 streaming texture, which is drawn at the largest
// whole factor of the window's size in device pixels with nearest-pixel scaling, centred on black; a
// window smaller than the picture gets it reduced by area averaging into a texture of its own size.
#pragma once

#include <cstdint>
#include <vector>

#include "AreaReduction.h"
#include "WindowGeometry.h"
#include "WindowPicture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace crossnumber {

class RendererScaler : public WindowPicture {
 public:
  // Takes over `renderer`, made for the window.
  explicit RendererScaler(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RendererScaler() override;
  RendererScaler(const RendererScaler&) = delete;
  RendererScaler& operator=(const RendererScaler&) = delete;

  void draw(const ShownFrame& frame, RowSpan rows) override;

 private:
  static SDL_Texture* makeTexture(SDL_Renderer* renderer, PixelSize size);
  bool uploadRows(const ShownFrame& frame, RowSpan rows);
  bool uploadReduced(const ShownFrame& frame, PixelSize size);

  SDL_Renderer* renderer_;
  SDL_Texture* picture_ = nullptr;  // the frame at 1x, as 0xAARRGGBB
  SDL_Texture* reduced_ = nullptr;  // the frame reduced to `reducedSize_`
  PixelSize reducedSize_;
  AreaReduction reduction_;
  std::vector<uint32_t> reducedPixels_;
};

}  // namespace crossnumber
