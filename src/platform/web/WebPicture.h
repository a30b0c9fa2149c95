// The page's resampled picture: the frame the platform last showed, averaged to the page's size by the
// same area reduction as the window's, and handed to the page in slices of rows as canvas bytes. The
// page asks for it (Module.webPicture) where its canvas cannot show the game's pixels whole.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AreaReduction.h"
#include "platform/ShownFrame.h"

namespace crossnumber {

// A 0xRRGGBB colour as a canvas's bytes R, G, B, A, read as one little-endian word.
constexpr uint32_t canvasColor(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

class WebPicture {
 public:
  // Serves `frame` to the page from now on.
  explicit WebPicture(const ShownFrame& frame);
  WebPicture(const WebPicture&) = delete;
  WebPicture& operator=(const WebPicture&) = delete;
  ~WebPicture();

  // The rows of the width x height picture that game rows firstRow to endRow - 1 cover: `top` is the
  // first of them, and rows() returns them as canvas bytes, valid until the next call.
  struct Rows {
    int top = 0;
    int count = 0;
    const uint32_t* pixels = nullptr;
  };
  Rows rows(int width, int height, int firstRow, int endRow);

 private:
  const ShownFrame& frame_;
  AreaReduction reduction_;
  std::vector<uint32_t> pixels_;
};

}  // namespace crossnumber
