// The desktop icon: the red logo initial drawn large by the game's own macro, cropped to its ink and
// resampled onto a framed black square of any size, or traced into a scalable picture. Header-only so
// that the tests can draw it too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/Palette.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/Logo.h"

namespace crossnumber::icon {

// The logo's colour index, and the macro scale of the master drawing (16 pixels per unit, so the
// 24-unit cell is 384 pixels: enough to resample down to 256 with no step showing).
inline constexpr int logoColor = 4;
inline constexpr int masterScale = 64;

// Which pixels of a picture are ink: row by row, width * height entries of 0 or 1.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;
  bool at(int x, int y) const { return ink[static_cast<size_t>(y) * width + x] != 0; }
};

// The logo initial drawn by the game itself on a blank display, cropped to the box of its red pixels.
inline Mask drawInitialMask(int scale = masterScale) {
  HeadlessPlatform platform;
  Services services(platform);
  // The policy is not installed: a failing operation throws, as on the game's title screen.
  leaveToPolicy(services.graphics.setScreenMode(12));
  // The cell grows up and to the right from the pen: start low at the left so that it fits.
  leaveToPolicy(services.graphics.plotPoint(8, DisplayMemory::height - 8, 0));
  leaveToPolicy(services.graphics.drawMacro("s" + std::to_string(scale)));
  drawLogoInitial(services);

  const DisplayMemory& memory = services.memory;
  int left = DisplayMemory::width, right = -1, top = DisplayMemory::height, bottom = -1;
  for (int y = 0; y < DisplayMemory::height; ++y)
    for (int x = 0; x < DisplayMemory::width; ++x)
      if (memory.pixel(x, y) == logoColor) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) throw std::runtime_error("the logo initial drew nothing");
  // Ink on the display's edge means the glyph was cut off there.
  if (left == 0 || top == 0 || right == DisplayMemory::width - 1 || bottom == DisplayMemory::height - 1)
    throw std::runtime_error("the logo initial does not fit on the display at this scale");

  Mask mask{right - left + 1, bottom - top + 1, {}};
  mask.ink.reserve(static_cast<size_t>(mask.width) * mask.height);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) mask.ink.push_back(memory.pixel(x, y) == logoColor ? 1 : 0);
  return mask;
}

// Box-filter weights: how much of each source pixel falls into each of `outCount` output pixels, when
// source pixels 0..sourceCount-1 are laid over output positions [offset, offset + sourceCount * step).
// Row o lists (source index, share of output pixel o) pairs; the shares of a fully covered pixel sum to 1.
struct Weight {
  int source;
  double share;
};
inline std::vector<std::vector<Weight>> boxWeights(int sourceCount, int outCount, double offset, double step) {
  std::vector<std::vector<Weight>> weights(static_cast<size_t>(outCount));
  for (int s = 0; s < sourceCount; ++s) {
    double from = offset + s * step, to = from + step;
    for (int o = std::max(0, static_cast<int>(std::floor(from))); o < outCount && o < to; ++o) {
      double overlap = std::min(to, o + 1.0) - std::max(from, static_cast<double>(o));
      if (overlap > 0) weights[static_cast<size_t>(o)].push_back({s, overlap});
    }
  }
  return weights;
}

// The mask's coverage (0 to 1) of each pixel of a size x size square, the mask scaled to fit a centred
// box of `box` pixels while keeping its proportions.
inline std::vector<double> coverage(const Mask& mask, int size, int box) {
  double step = static_cast<double>(box) / std::max(mask.width, mask.height);
  auto columns = boxWeights(mask.width, size, (size - mask.width * step) / 2, step);
  auto rows = boxWeights(mask.height, size, (size - mask.height * step) / 2, step);
  std::vector<double> result(static_cast<size_t>(size) * size, 0.0);
  for (int oy = 0; oy < size; ++oy)
    for (const Weight& row : rows[static_cast<size_t>(oy)])
      for (int ox = 0; ox < size; ++ox) {
        double sum = 0;
        for (const Weight& column : columns[static_cast<size_t>(ox)])
          if (mask.at(column.source, row.source)) sum += column.share;
        result[static_cast<size_t>(oy) * size + ox] += sum * row.share;
      }
  return result;
}

// Colors are mixed in linear light, so that the glyph's soft edges keep its weight.
inline double toLinear(uint32_t channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline uint32_t fromLinear(double linear) {
  double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}
inline uint32_t mix(uint32_t under, uint32_t over, double amount) {
  uint32_t result = 0;
  for (int shift : {16, 8, 0}) {
    double a = toLinear((under >> shift) & 0xFF), b = toLinear((over >> shift) & 0xFF);
    result |= fromLinear(a + (b - a) * amount) << shift;
  }
  return result;
}

// The parts of the square, in pixels: the title screen's look, a blue frame round a black field with a
// thin white line inside it (left out where it would crowd the smallest sizes), and the glyph box.
struct Layout {
  int frame;
  int line;
  int box;
};
inline Layout layoutFor(int size) {
  Layout layout{};
  layout.frame = std::max(1, static_cast<int>(std::lround(size / 16.0)));
  layout.line = size >= 32 ? std::max(1, static_cast<int>(std::lround(size / 64.0))) : 0;
  // The glyph keeps an even margin, so that it stands centred on whole pixels.
  int box = static_cast<int>(std::lround(size * 0.70));
  layout.box = box + ((size - box) % 2);
  return layout;
}

inline constexpr uint32_t frameColor = palette[1];
inline constexpr uint32_t lineColor = palette[15];
inline constexpr uint32_t fieldColor = palette[0];

// The icon at size x size as 0xRRGGBB pixels, row by row.
inline std::vector<uint32_t> render(const Mask& mask, int size) {
  if (size < 8) throw std::invalid_argument("icons are at least 8 pixels square");
  Layout layout = layoutFor(size);
  std::vector<double> ink = coverage(mask, size, layout.box);
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
  uint32_t logo = palette[logoColor];
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int edge = std::min({x, y, size - 1 - x, size - 1 - y});
      uint32_t ground = edge < layout.frame ? frameColor : edge < layout.frame + layout.line ? lineColor : fieldColor;
      size_t i = static_cast<size_t>(y) * size + x;
      pixels[i] = mix(ground, logo, std::min(1.0, ink[i]));
    }
  return pixels;
}

// The icon for launchers that cut their own shape out of it: the black field to every edge and the glyph
// small enough to stay whole inside the circle of 80% of the width that every such shape keeps.
inline std::vector<uint32_t> renderMaskable(const Mask& mask, int size) {
  if (size < 8) throw std::invalid_argument("icons are at least 8 pixels square");
  int box = static_cast<int>(std::lround(size * 0.52));
  box += (size - box) % 2;
  std::vector<double> ink = coverage(mask, size, box);
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = mix(fieldColor, palette[logoColor], std::min(1.0, ink[i]));
  return pixels;
}

// The mask's ink as rectangles: each run of ink on a row, joined with the same run on the rows below it.
// Together they cover every ink pixel exactly once.
struct InkRect {
  int x, y, width, height;
};
inline std::vector<InkRect> inkRects(const Mask& mask) {
  std::vector<InkRect> rects;
  std::map<int, size_t> open;  // the rectangles that reached the row above, by left edge
  for (int y = 0; y < mask.height; ++y) {
    std::map<int, size_t> reaching;
    for (int x = 0; x < mask.width;) {
      if (!mask.at(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < mask.width && mask.at(end, y)) ++end;
      auto above = open.find(x);
      if (above != open.end() && rects[above->second].width == end - x) {
        ++rects[above->second].height;
        reaching[x] = above->second;
      } else {
        reaching[x] = rects.size();
        rects.push_back({x, y, end - x, 1});
      }
      x = end;
    }
    open = std::move(reaching);
  }
  return rects;
}

inline std::string svgColor(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// The icon as an SVG picture: the frame of render() at its largest size, and the glyph traced from the
// mask, scaled to the same box.
inline std::string svg(const Mask& mask) {
  constexpr int size = 256;
  const Layout layout = layoutFor(size);
  const double step = static_cast<double>(layout.box) / std::max(mask.width, mask.height);
  const int line = layout.frame, field = layout.frame + layout.line;
  auto number = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::string(text);
  };
  auto square = [&](int inset, uint32_t colour) {
    return "  <rect x=\"" + std::to_string(inset) + "\" y=\"" + std::to_string(inset) + "\" width=\"" +
           std::to_string(size - 2 * inset) + "\" height=\"" + std::to_string(size - 2 * inset) + "\" fill=\"" +
           svgColor(colour) + "\"/>\n";
  };
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
         std::to_string(size) + "\" viewBox=\"0 0 " + std::to_string(size) + " " + std::to_string(size) + "\">\n";
  out += square(0, frameColor);
  if (layout.line > 0) out += square(line, lineColor);
  out += square(field, fieldColor);
  out += "  <path fill=\"" + svgColor(palette[logoColor]) + "\" transform=\"translate(" +
         number((size - mask.width * step) / 2) + " " + number((size - mask.height * step) / 2) + ") scale(" +
         number(step) + ")\" d=\"";
  for (const InkRect& r : inkRects(mask))
    out += "M" + std::to_string(r.x) + " " + std::to_string(r.y) + "h" + std::to_string(r.width) + "v" +
           std::to_string(r.height) + "h-" + std::to_string(r.width) + "z";
  out += "\"/>\n</svg>\n";
  return out;
}

}  // namespace crossnumber::icon
