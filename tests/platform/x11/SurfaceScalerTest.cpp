// The window-surface path in every pixel format a display may give the window (8-bit paletted, 15- and
// 16-bit, the two 3-byte orders, 32-bit) the surface holds, byte for byte, what SDL itself writes for the
// frame at a whole factor on black (SDL keeps pixels in the host's byte order), after whole and partial
// draws alike.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "display/Palette.h"
#include "platform/ShownFrame.h"
#include "platform/x11/SurfaceScaler.h"

using namespace crossnumber;

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture as SDL itself writes it into a surface of `format`: each game pixel a filled scale x scale
// block at (left, top), black elsewhere.
Surface referencePicture(const SDL_Surface* like, const DisplayMemory& memory, int scale, int left, int top) {
  Surface reference(
      SDL_CreateRGBSurfaceWithFormat(0, like->w, like->h, like->format->BitsPerPixel, like->format->format));
  if (like->format->palette) SDL_SetPaletteColors(reference->format->palette, like->format->palette->colors, 0, 16);
  SDL_FillRect(reference.get(), nullptr, SDL_MapRGB(reference->format, 0, 0, 0));
  for (int y = 0; y < frameHeight; ++y) {
    for (int x = 0; x < frameWidth; ++x) {
      uint32_t rgb = palette[memory.pixel(x, y)];
      SDL_Rect block{left + x * scale, top + y * scale, scale, scale};
      SDL_FillRect(reference.get(), &block, SDL_MapRGB(reference->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
  }
  return reference;
}

// The bytes of every row are those SDL writes for the same picture.
void expectScaledFrame(const SDL_Surface* surface, const DisplayMemory& memory, int scale, int left, int top) {
  Surface reference = referencePicture(surface, memory, scale, left, top);
  size_t rowBytes = static_cast<size_t>(surface->w) * surface->format->BytesPerPixel;
  for (int y = 0; y < surface->h; ++y) {
    const auto* got = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    const auto* want = static_cast<const uint8_t*>(reference->pixels) + static_cast<size_t>(y) * reference->pitch;
    if (std::memcmp(got, want, rowBytes) != 0) {
      size_t at = 0;
      while (got[at] == want[at]) ++at;
      FAIL() << "row " << y << " differs from byte " << at << " (pixel " << at / surface->format->BytesPerPixel
             << ") on: " << int{got[at]} << ", SDL writes " << int{want[at]};
    }
  }
}

TEST(SurfaceScaler, DrawsTheFrameInEveryPixelFormatWholeAndRowByRow) {
  const struct {
    const char* name;
    Uint32 format;
    int depth;
  } formats[] = {
      {"INDEX8", SDL_PIXELFORMAT_INDEX8, 8},      {"RGB555", SDL_PIXELFORMAT_RGB555, 15},
      {"RGB565", SDL_PIXELFORMAT_RGB565, 16},     {"RGB24", SDL_PIXELFORMAT_RGB24, 24},
      {"BGR24", SDL_PIXELFORMAT_BGR24, 24},       {"RGB888", SDL_PIXELFORMAT_RGB888, 32},
      {"BGRA8888", SDL_PIXELFORMAT_BGRA8888, 32},
  };
  std::mt19937 random(5);
  auto memory = std::make_unique<DisplayMemory>();
  for (uint8_t& pixel : memory->pixels) pixel = static_cast<uint8_t>(random() % 16);
  for (const auto& f : formats) {
    SCOPED_TRACE(f.name);
    // 1300x1000: 2x with bars of 10 and 20 pixels.
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 1300, 1000, f.depth, f.format));
    ASSERT_TRUE(surface) << SDL_GetError();
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 255, 255, 255));  // no black to start with
    ShownFrame frame;
    SurfaceScaler scaler(nullptr);
    PixelArea changed = scaler.drawOn(surface.get(), frame, frame.update(*memory, true));
    EXPECT_EQ(changed.width, 1300);
    EXPECT_EQ(changed.height, 1000);
    expectScaledFrame(surface.get(), *memory, 2, 10, 20);

    // A few rows change: only those go out, and the surface again holds the whole frame.
    for (int y = 200; y <= 210; ++y)
      for (int x = 0; x < frameWidth; ++x) memory->pixel(x, y) = static_cast<uint8_t>((memory->pixel(x, y) + 1) % 16);
    memory->touch();
    changed = scaler.drawOn(surface.get(), frame, frame.update(*memory, true));
    EXPECT_EQ(changed.y, 20 + 400);
    EXPECT_EQ(changed.height, 22);
    expectScaledFrame(surface.get(), *memory, 2, 10, 20);
  }
}

}  // namespace
