// Colours as a buffer holds them.
#include "PixelWriter.h"

#include <bit>
#include <cstddef>

#include "display/Palette.h"

namespace crossnumber {

namespace {

// An 8-bit channel cut to the mask's width and moved into place, as a display keeps it: the low bits go.
uint32_t channel(uint32_t value, uint32_t mask) {
  // A zero mask must leave here: it has 32 trailing zeros, and shifting a 32-bit value by 32 is
  // undefined.
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  int width = std::popcount(mask);
  // Mask 0xF800 gives shift 11 and width 5, so 0xFF is cut to 31 and lands as 0xF800. A channel
  // wider than 8 bits gets zeros below: 0xFF in 10 bits is 0x3FC.
  uint32_t cut = width >= 8 ? value << (width - 8) : value >> (8 - width);
  return (cut << shift) & mask;
}

uint32_t nearestPaletteIndex(uint32_t rgb) {
  uint32_t best = 0;
  long bestDistance = -1;
  for (uint32_t i = 0; i < palette.size(); ++i) {
    long distance = 0;
    for (int shift : {16, 8, 0}) {
      long d = static_cast<long>((rgb >> shift) & 0xFF) - static_cast<long>((palette[i] >> shift) & 0xFF);
      distance += d * d;
    }
    // The strict comparison keeps the lowest index on a tie; -1 means no entry has been measured
    // yet.
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

PixelWriter::PixelWriter(int bytes, bool indexed, uint32_t red, uint32_t green, uint32_t blue, uint32_t fixed,
                         bool leastFirst)
    : bytes_(bytes), indexed_(indexed), red_(red), green_(green), blue_(blue), fixed_(fixed), leastFirst_(leastFirst) {
  // The fields must be set by now, since bytes() reads them; `this->` is needed because the
  // parameter `bytes` hides the method.
  for (std::size_t i = 0; i < palette.size(); ++i) paletteBytes_[i] = this->bytes(palette[i]);
}

PixelWriter PixelWriter::xrgb32() {
  return {4, false, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, std::endian::native == std::endian::little};
}

PixelWriter PixelWriter::trueColour(int bytes, uint32_t red, uint32_t green, uint32_t blue, uint32_t fixed,
                                    bool leastFirst) {
  // A count other than 2 becomes 4, which keeps the loop in bytes() within its four-byte array.
  return {bytes == 2 ? 2 : 4, false, red, green, blue, fixed, leastFirst};
}

PixelWriter PixelWriter::paletteCells() { return {1, true, 0, 0, 0, 0, true}; }

uint32_t PixelWriter::value(uint32_t rgb) const {
  if (indexed_) return nearestPaletteIndex(rgb);
  return fixed_ | channel((rgb >> 16) & 0xFF, red_) | channel((rgb >> 8) & 0xFF, green_) | channel(rgb & 0xFF, blue_);
}

PixelWriter::Bytes PixelWriter::bytes(uint32_t rgb) const {
  uint32_t v = value(rgb);
  Bytes out{};
  for (int i = 0; i < bytes_; ++i) {
    // With two bytes, 0xF800 is stored as 00 F8 when least first, otherwise as F8 00; bytes past
    // bytes_ stay zero.
    int shift = leastFirst_ ? 8 * i : 8 * (bytes_ - 1 - i);
    out[i] = static_cast<uint8_t>(v >> shift);
  }
  return out;
}

}  // namespace crossnumber
