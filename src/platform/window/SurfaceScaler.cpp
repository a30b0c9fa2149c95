// The window's nearest-neighbour scaler.
#include "SurfaceScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "display/Palette.h"

namespace crossnumber {

void SurfaceScaler::draw(SDL_Window* window, const ShownFrame& frame, RowSpan rows, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  // Integer division leaves only whole factors: 1300x1000 gives min(2, 2) = 2, and a surface
  // smaller than the frame in either direction gives 0.
  int scale = std::min(surface->w / frameWidth, surface->h / frameHeight);
  // A partial draw relies on the rest of the surface still holding the last picture, and on a
  // whole factor to turn source rows into target rows. Without either, everything is redrawn.
  whole = whole || scale < 1 || surface != lastSurface_ || surface->w != lastWidth_ || surface->h != lastHeight_ ||
          (rows.first == 0 && rows.last == frameHeight - 1);
  lastSurface_ = surface;
  lastWidth_ = surface->w;
  lastHeight_ = surface->h;
  if (whole) rows = {0, frameHeight - 1};
  // Tested after `whole` has widened the span, so a forced redraw with no changed rows still
  // paints.
  if (rows.empty()) return;
  // A paletted surface (an 8-bit display) holds the 16 colours as its first palette entries; a new
  // surface comes with a palette of its own, so they are set on every draw.
  if (SDL_Palette* surfacePalette = surface->format->palette) {
    SDL_Color entries[16];
    for (int i = 0; i < 16; ++i)
      entries[i] = {static_cast<Uint8>(palette[i] >> 16), static_cast<Uint8>(palette[i] >> 8),
                    static_cast<Uint8>(palette[i]), 255};
    // This comes before the SDL_MapRGB calls below, which on a paletted surface look the colours
    // up among these entries.
    SDL_SetPaletteColors(surfacePalette, entries, 0, 16);
  }

  SDL_Rect target;
  if (scale >= 1) {
    target = {(surface->w - frameWidth * scale) / 2, (surface->h - frameHeight * scale) / 2, frameWidth * scale,
              frameHeight * scale};
  } else {
    // A 500x400 surface gives w = min(500, 533) = 500 and h = 375. The lower bound of 1 keeps the
    // divisions by target.w and target.h valid on very thin surfaces.
    int w = std::max(1, std::min(surface->w, surface->h * frameWidth / frameHeight));
    int h = std::max(1, w * frameHeight / frameWidth);
    target = {(surface->w - w) / 2, (surface->h - h) / 2, w, h};
  }
  if (whole) {
    Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    // The far bars take what is left by subtraction, so an odd spare pixel goes to the bottom or
    // right: 25 spare rows split into 12 and 13.
    const SDL_Rect bars[] = {{0, 0, surface->w, target.y},
                             {0, target.y + target.h, surface->w, surface->h - target.y - target.h},
                             {0, target.y, target.x, target.h},
                             {target.x + target.w, target.y, surface->w - target.x - target.w, target.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }

  // The 16 colours in the surface's own pixel format (little-endian host: the low bytes come first).
  int bytes = surface->format->BytesPerPixel;
  Uint32 colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = SDL_MapRGB(surface->format, (palette[i] >> 16) & 0xFF, (palette[i] >> 8) & 0xFF, palette[i] & 0xFF);
  sourceColumns_.resize(static_cast<size_t>(target.w));
  // At factor 2, target columns 0 and 1 read source column 0; the last one stays below frameWidth
  // because x < target.w.
  for (int x = 0; x < target.w; ++x) sourceColumns_[x] = x * frameWidth / target.w;
  scaledRow_.resize(static_cast<size_t>(target.w) * bytes);

  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  // Read only after locking, as the pixel pointer of a surface that needs a lock is valid only
  // while it is held.
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  int builtFor = -1;
  // With a whole factor, source row r covers target rows r*scale to r*scale+scale-1.
  int fromY = whole ? 0 : rows.first * scale;
  // The end is exclusive: rows 10 to 12 at factor 2 cover target rows 20 to 25.
  int toY = whole ? target.h : (rows.last + 1) * scale;
  for (int y = fromY; y < toY; ++y) {
    int sourceY = y * frameHeight / target.h;
    // Target rows that share a source row reuse the scaled one, so at factor 3 each is built once
    // and copied three times.
    if (sourceY != builtFor) {
      const uint8_t* source = frame.row(sourceY);
      uint8_t* out = scaledRow_.data();
      if (bytes == 4) {
        for (int x = 0; x < target.w; ++x, out += 4) std::memcpy(out, &colours[source[sourceColumns_[x]]], 4);
      } else {
        for (int x = 0; x < target.w; ++x, out += bytes) std::memcpy(out, &colours[source[sourceColumns_[x]]], bytes);
      }
      builtFor = sourceY;
    }
    std::memcpy(pixels + static_cast<size_t>(target.y + y) * surface->pitch + static_cast<size_t>(target.x) * bytes,
                scaledRow_.data(), scaledRow_.size());
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else {
    SDL_Rect changed{target.x, target.y + fromY, target.w, toY - fromY};
    SDL_UpdateWindowSurfaceRects(window, &changed, 1);
  }
}

}  // namespace crossnumber
