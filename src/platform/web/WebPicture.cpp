// The resampled picture, and the page's way to it: Module.webPicture(width, height, firstRow, endRow)
// returns {top, image} (an ImageData over the module's memory, to be put at row `top` at once) or null.
#include "WebPicture.h"

#include <emscripten.h>

#include <algorithm>
#include <span>

namespace {

crossnumber::WebPicture* served = nullptr;

}  // namespace

// An export returns one value: the address of the last Rows, which the page reads from the module's
// memory (top, count, then the pixels' address, each 32 bits).
extern "C" EMSCRIPTEN_KEEPALIVE const crossnumber::WebPicture::Rows* webPictureRows(int width, int height, int firstRow,
                                                                                    int endRow) {
  static crossnumber::WebPicture::Rows last;
  last = served ? served->rows(width, height, firstRow, endRow) : crossnumber::WebPicture::Rows{};
  return &last;
}

EM_JS(void, webOfferPicture, (), {
  Module.webPicture = function(width, height, firstRow, endRow) {
    var at = _webPictureRows(width, height, firstRow, endRow) >> 2;
    var top = HEAP32[at], count = HEAP32[at + 1], pixels = HEAPU32[at + 2];
    if (!pixels || count <= 0) return null;
    return {
      top : top,
      image : new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * count * 4), width, count)
    };
  };
});

namespace crossnumber {

WebPicture::WebPicture(const ShownFrame& frame) : frame_(frame) {
  served = this;
  webOfferPicture();
}

WebPicture::~WebPicture() {
  if (served == this) served = nullptr;
}

// Target row t covers game rows [t * 480 / height, (t + 1) * 480 / height), so the rows that cover game
// rows [firstRow, endRow) are those from floor(firstRow * height / 480) to ceil(endRow * height / 480).
WebPicture::Rows WebPicture::rows(int width, int height, int firstRow, int endRow) {
  width = std::clamp(width, 1, AreaReduction::maxFactor * frameWidth);
  height = std::clamp(height, 1, AreaReduction::maxFactor * frameHeight);
  firstRow = std::clamp(firstRow, 0, frameHeight);
  endRow = std::clamp(endRow, firstRow, frameHeight);
  int top = firstRow * height / frameHeight;
  int bottom = (endRow * height + frameHeight - 1) / frameHeight;
  Rows rows{top, bottom - top, nullptr};
  pixels_.resize(static_cast<size_t>(width) * rows.count);
  reduction_.reduceRows(frame_, width, height, top, bottom, pixels_);
  for (uint32_t& pixel : pixels_) pixel = canvasColor(pixel);
  rows.pixels = pixels_.data();
  return rows;
}

}  // namespace crossnumber
