// How a buffer holds a colour: 32-bit XRGB (Wayland's buffers, X's 24-bit visuals), any true-colour
// layout of 2 or 4 bytes given by its masks (X's 16-bit visuals), or one byte naming a cell of a
// colormap that holds the 16 colours as cells 0 to 15 (X's 8-bit paletted visuals). A pixel's bytes are
// kept in the order the buffer's reader takes them, which may differ from the host's.
#pragma once

#include <array>
#include <cstdint>

namespace crossnumber {

class PixelWriter {
 public:
  // A pixel as the buffer holds it: its bytes in memory order (the first bytesPerPixel() of them).
  using Bytes = std::array<uint8_t, 4>;

  // XRGB in the host's order, with the unused byte set (some compositors take it for alpha).
  static PixelWriter xrgb32();
  // A true-colour pixel of `bytes` bytes (2 or 4) with these channel masks, the bits of `fixed` always
  // set, stored least significant byte first or not.
  static PixelWriter trueColour(int bytes, uint32_t red, uint32_t green, uint32_t blue, uint32_t fixed,
                                bool leastFirst);
  // One byte: the colormap cell of the palette colour nearest to the one asked for.
  static PixelWriter paletteCells();

  int bytesPerPixel() const { return bytes_; }
  // The value of 0xRRGGBB as the buffer keeps it (cut to the channels' precision).
  uint32_t value(uint32_t rgb) const;
  Bytes bytes(uint32_t rgb) const;
  // The palette's colours, by palette index.
  const std::array<Bytes, 16>& paletteBytes() const { return paletteBytes_; }

 private:
  PixelWriter(int bytes, bool indexed, uint32_t red, uint32_t green, uint32_t blue, uint32_t fixed, bool leastFirst);

  int bytes_;
  bool indexed_;
  uint32_t red_, green_, blue_, fixed_;
  bool leastFirst_;
  std::array<Bytes, 16> paletteBytes_{};
};

}  // namespace crossnumber
