// The renderer path of the window.
#include "RendererScaler.h"

#include <SDL.h>

#include <cstring>

#include "display/Palette.h"

namespace crossnumber {

RendererScaler::~RendererScaler() {
  if (reduced_) SDL_DestroyTexture(reduced_);
  if (picture_) SDL_DestroyTexture(picture_);
  SDL_DestroyRenderer(renderer_);
}

SDL_Texture* RendererScaler::makeTexture(SDL_Renderer* renderer, PixelSize size) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.width, size.height);
  // Whole factors only, so nearest is exact; the reduced picture is drawn at its own size.
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

// SDL_PIXELFORMAT_ARGB8888 is a 32-bit value of the host's byte order, as the palette holds the colours.
bool RendererScaler::uploadRows(const ShownFrame& frame, RowSpan rows) {
  if (!picture_ && !(picture_ = makeTexture(renderer_, {frameWidth, frameHeight}))) return false;
  SDL_Rect area{0, rows.first, frameWidth, rows.count()};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture_, &area, &pixels, &pitch) != 0) return false;
  for (int y = rows.first; y <= rows.last; ++y) {
    const uint8_t* source = frame.row(y);
    auto* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y - rows.first) * pitch);
    for (int x = 0; x < frameWidth; ++x) out[x] = 0xFF000000u | palette[source[x]];
  }
  SDL_UnlockTexture(picture_);
  return true;
}

bool RendererScaler::uploadReduced(const ShownFrame& frame, PixelSize size) {
  if (size.width != reducedSize_.width || size.height != reducedSize_.height) {
    if (reduced_) SDL_DestroyTexture(reduced_);
    reduced_ = makeTexture(renderer_, size);
    reducedSize_ = size;
  }
  if (!reduced_) return false;
  reducedPixels_.resize(static_cast<size_t>(size.width) * size.height);
  reduction_.reduce(frame, size.width, size.height, reducedPixels_);
  for (uint32_t& pixel : reducedPixels_) pixel |= 0xFF000000u;
  return SDL_UpdateTexture(reduced_, nullptr, reducedPixels_.data(), size.width * 4) == 0;
}

void RendererScaler::draw(const ShownFrame& frame, RowSpan rows) {
  PixelSize output;
  if (SDL_GetRendererOutputSize(renderer_, &output.width, &output.height) != 0 || output.width <= 0 ||
      output.height <= 0)
    return;
  // The texture keeps every row it was given, but a presented buffer is gone: every change is presented
  // whole, bars included.
  if (rows.empty() || !uploadRows(frame, rows)) return;
  PicturePlacement placement = placePicture(output);
  SDL_Texture* shown = picture_;
  if (placement.scale == 0) {
    if (!uploadReduced(frame, {placement.area.width, placement.area.height})) return;
    shown = reduced_;
  }
  if (!shown) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect target{placement.area.x, placement.area.y, placement.area.width, placement.area.height};
  SDL_RenderCopy(renderer_, shown, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

}  // namespace crossnumber
