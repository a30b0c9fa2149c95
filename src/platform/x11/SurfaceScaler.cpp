// The window-surface path: nearest-neighbour scaling into the surface's own pixel format.
#include "SurfaceScaler.h"

#include <bit>
#include <cstring>

#include "SdlCalls.h"
#include "display/Palette.h"

namespace crossnumber {

namespace {

// Source columns are repeated `Bytes` bytes at a time; a fixed size lets the copy be a single store.
template <int Bytes>
void scaleRow(const uint8_t* source, const std::vector<int>& columns, const auto& colours, uint8_t* out) {
  for (int column : columns) {
    std::memcpy(out, colours[source[column]].data(), Bytes);
    out += Bytes;
  }
}

// A paletted surface (an 8-bit display) holds the 16 colours as its first palette entries. A new surface
// comes with a palette of its own, and the same address may come back for a new one, so they are set on
// every draw.
void setSurfacePalette(SDL_Surface* surface) {
  SDL_Palette* surfacePalette = surface->format->palette;
  if (!surfacePalette) return;
  SDL_Color entries[16];
  for (int i = 0; i < 16; ++i)
    entries[i] = {static_cast<Uint8>(palette[i] >> 16), static_cast<Uint8>(palette[i] >> 8),
                  static_cast<Uint8>(palette[i]), 255};
  SDL_SetPaletteColors(surfacePalette, entries, 0, 16);
}

}  // namespace

// SDL keeps 1-, 2- and 4-byte pixels as integers of the host's byte order, and reads a 3-byte pixel
// lowest byte first on a little-endian host and highest byte first on a big-endian one.
SurfaceScaler::SurfacePixel SurfaceScaler::surfacePixel(const SDL_PixelFormat* format, uint32_t rgb) {
  uint32_t value = SDL_MapRGB(format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  SurfacePixel bytes{};
  switch (format->BytesPerPixel) {
    case 1:
      bytes[0] = static_cast<uint8_t>(value);
      break;
    case 2: {
      auto narrow = static_cast<uint16_t>(value);
      std::memcpy(bytes.data(), &narrow, 2);
      break;
    }
    case 3:
      for (int i = 0; i < 3; ++i) {
        int shift = std::endian::native == std::endian::little ? 8 * i : 8 * (2 - i);
        bytes[i] = static_cast<uint8_t>(value >> shift);
      }
      break;
    default:
      std::memcpy(bytes.data(), &value, 4);
      break;
  }
  return bytes;
}

void SurfaceScaler::takeSurface(SDL_Surface* surface) {
  surface_ = surface;
  surfaceSize_ = {surface->w, surface->h};
  placement_ = placePicture(surfaceSize_);
  bytesPerPixel_ = surface->format->BytesPerPixel;
  for (int i = 0; i < 16; ++i) colours_[i] = surfacePixel(surface->format, palette[i]);
  const PixelArea& target = placement_.area;
  sourceColumns_.resize(static_cast<size_t>(target.width));
  for (int x = 0; x < target.width; ++x) sourceColumns_[x] = x * frameWidth / target.width;
  scaledRow_.resize(static_cast<size_t>(target.width) * bytesPerPixel_);
}

void SurfaceScaler::fillBars(SDL_Surface* surface) const {
  const PixelArea& t = placement_.area;
  Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect bars[] = {{0, 0, surface->w, t.y},
                           {0, t.y + t.height, surface->w, surface->h - t.y - t.height},
                           {0, t.y, t.x, t.height},
                           {t.x + t.width, t.y, surface->w - t.x - t.width, t.height}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
}

void SurfaceScaler::buildScaledRow(const uint8_t* source) {
  uint8_t* out = scaledRow_.data();
  switch (bytesPerPixel_) {
    case 1:
      scaleRow<1>(source, sourceColumns_, colours_, out);
      break;
    case 2:
      scaleRow<2>(source, sourceColumns_, colours_, out);
      break;
    case 3:
      scaleRow<3>(source, sourceColumns_, colours_, out);
      break;
    default:
      scaleRow<4>(source, sourceColumns_, colours_, out);
      break;
  }
}

// Target rows fromY to toY - 1 of the picture; with a whole factor, source row r covers target rows
// r*scale to r*scale+scale-1, so each source row is scaled once.
void SurfaceScaler::copyScaledRows(SDL_Surface* surface, const ShownFrame& frame, int fromY, int toY) {
  const PixelArea& target = placement_.area;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  int builtFor = -1;
  for (int y = fromY; y < toY; ++y) {
    int sourceY = y / placement_.scale;
    if (sourceY != builtFor) {
      buildScaledRow(frame.row(sourceY));
      builtFor = sourceY;
    }
    std::memcpy(
        pixels + static_cast<size_t>(target.y + y) * surface->pitch + static_cast<size_t>(target.x) * bytesPerPixel_,
        scaledRow_.data(), scaledRow_.size());
  }
}

void SurfaceScaler::copyReduced(SDL_Surface* surface, const ShownFrame& frame) {
  const PixelArea& target = placement_.area;
  reduced_.resize(static_cast<size_t>(target.width) * target.height);
  reduction_.reduce(frame, target.width, target.height, reduced_);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < target.height; ++y) {
    uint8_t* out =
        pixels + static_cast<size_t>(target.y + y) * surface->pitch + static_cast<size_t>(target.x) * bytesPerPixel_;
    for (int x = 0; x < target.width; ++x, out += bytesPerPixel_)
      std::memcpy(out, surfacePixel(surface->format, reduced_[static_cast<size_t>(y) * target.width + x]).data(),
                  bytesPerPixel_);
  }
}

PixelArea SurfaceScaler::drawOn(SDL_Surface* surface, const ShownFrame& frame, RowSpan rows) {
  setSurfacePalette(surface);
  // A surface the state was not made for holds nothing of the picture yet.
  if (surface != surface_ || surface->w != surfaceSize_.width || surface->h != surfaceSize_.height) {
    takeSurface(surface);
    rows = allRows;
  }
  // A reduced picture mixes neighbouring rows: it is always drawn whole.
  if (placement_.scale == 0 && !rows.empty()) rows = allRows;
  if (rows.empty()) return {};
  bool whole = coversAllRows(rows);

  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (whole) fillBars(surface);
  const PixelArea& target = placement_.area;
  int fromY = 0;
  int toY = target.height;
  if (placement_.scale == 0) {
    copyReduced(surface, frame);
  } else {
    if (!whole) {
      fromY = rows.first * placement_.scale;
      toY = (rows.last + 1) * placement_.scale;
    }
    copyScaledRows(surface, frame, fromY, toY);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) return {0, 0, surface->w, surface->h};
  return {target.x, target.y + fromY, target.width, toY - fromY};
}

void SurfaceScaler::draw(const ShownFrame& frame, RowSpan rows) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  PixelArea changed = drawOn(surface, frame, rows);
  if (changed.width <= 0 || changed.height <= 0) return;
  if (changed.width == surface->w && changed.height == surface->h) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_Rect rect{changed.x, changed.y, changed.width, changed.height};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
}

}  // namespace crossnumber
