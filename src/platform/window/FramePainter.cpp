// Nearest-neighbour painting at a whole factor, straight from the palette indices.
#include "FramePainter.h"

#include <algorithm>
#include <cstring>

#include "display/Palette.h"
#include "platform/ShownFrame.h"

namespace crossnumber {

void FramePainter::takeSize(PixelSize size) {
  size_ = size;
  placement_ = placePicture(size);
  const PixelArea& target = placement_.area;
  sourceColumns_.resize(static_cast<size_t>(target.width));
  for (int x = 0; x < target.width; ++x) sourceColumns_[x] = x * frameWidth / target.width;
  scaledRow_.resize(static_cast<size_t>(target.width));
}

PixelArea FramePainter::paint(uint32_t* pixels, PixelSize size, const ShownFrame& frame, RowSpan rows) {
  if (size.width != size_.width || size.height != size_.height) {
    takeSize(size);
    rows = allRows;
  }
  // A reduced picture mixes neighbouring rows: it is always painted whole.
  if (placement_.scale == 0 && !rows.empty()) rows = allRows;
  if (rows.empty()) return {};
  const PixelArea& target = placement_.area;
  auto rowAt = [&](int y) { return pixels + static_cast<size_t>(y) * size.width; };
  bool whole = coversAllRows(rows);
  if (whole) {
    for (int y = 0; y < size.height; ++y) {
      uint32_t* row = rowAt(y);
      if (y < target.y || y >= target.y + target.height) {
        std::fill(row, row + size.width, opaque);
      } else {
        std::fill(row, row + target.x, opaque);
        std::fill(row + target.x + target.width, row + size.width, opaque);
      }
    }
  }
  int fromY = 0;
  int toY = target.height;
  if (placement_.scale == 0) {
    reduced_.resize(static_cast<size_t>(target.width) * target.height);
    reduction_.reduce(frame, target.width, target.height, reduced_);
    for (int y = 0; y < target.height; ++y) {
      const uint32_t* from = &reduced_[static_cast<size_t>(y) * target.width];
      uint32_t* to = rowAt(target.y + y) + target.x;
      for (int x = 0; x < target.width; ++x) to[x] = opaque | from[x];
    }
  } else {
    if (!whole) {
      fromY = rows.first * placement_.scale;
      toY = (rows.last + 1) * placement_.scale;
    }
    // Source row r covers target rows r*scale to r*scale+scale-1: each is scaled once.
    int builtFor = -1;
    for (int y = fromY; y < toY; ++y) {
      int sourceY = y / placement_.scale;
      if (sourceY != builtFor) {
        const uint8_t* source = frame.row(sourceY);
        for (int x = 0; x < target.width; ++x) scaledRow_[x] = opaque | palette[source[sourceColumns_[x]]];
        builtFor = sourceY;
      }
      std::memcpy(rowAt(target.y + y) + target.x, scaledRow_.data(), scaledRow_.size() * 4);
    }
  }
  if (whole) return {0, 0, size.width, size.height};
  return {target.x, target.y + fromY, target.width, toY - fromY};
}

}  // namespace crossnumber
