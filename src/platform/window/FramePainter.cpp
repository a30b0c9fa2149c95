// Nearest-neighbour painting at a whole factor, straight from the palette indices.
#include "FramePainter.h"

#include <cstring>

#include "platform/ShownFrame.h"

namespace crossnumber {

namespace {

// Source columns are repeated `Bytes` bytes at a time; a fixed size lets the copy be a single store.
template <int Bytes>
void scaleRow(const uint8_t* source, const std::vector<int>& columns, const std::array<PixelWriter::Bytes, 16>& colours,
              uint8_t* out) {
  // The mask keeps the index inside the 16 colours whatever the source byte holds. `out` must have
  // room for columns.size() * Bytes bytes, which takeSize provides in scaledRow_.
  for (int column : columns) {
    std::memcpy(out, colours[source[column] & 15].data(), Bytes);
    out += Bytes;
  }
}

void fillPixels(uint8_t* out, int count, const PixelWriter::Bytes& colour, int bytes) {
  for (int i = 0; i < count; ++i, out += bytes) std::memcpy(out, colour.data(), static_cast<size_t>(bytes));
}

}  // namespace

// Everything that depends on the buffer's size is worked out here, so paint must call it before
// using placement_, sourceColumns_ or scaledRow_ for a new size.
void FramePainter::takeSize(PixelSize size) {
  size_ = size;
  placement_ = placePicture(size);
  const PixelArea& target = placement_.area;
  sourceColumns_.resize(static_cast<size_t>(target.width));
  // With a target twice frameWidth, columns 0 and 1 take source column 0, and columns 2 and 3 take
  // column 1. A target of width zero never reaches the division.
  for (int x = 0; x < target.width; ++x) sourceColumns_[x] = x * frameWidth / target.width;
  scaledRow_.resize(static_cast<size_t>(target.width) * writer_.bytesPerPixel());
}

void FramePainter::buildScaledRow(const uint8_t* source) {
  const auto& colours = writer_.paletteBytes();
  switch (writer_.bytesPerPixel()) {
    case 1:
      scaleRow<1>(source, sourceColumns_, colours, scaledRow_.data());
      break;
    case 2:
      scaleRow<2>(source, sourceColumns_, colours, scaledRow_.data());
      break;
    default:
      scaleRow<4>(source, sourceColumns_, colours, scaledRow_.data());
      break;
  }
}

PixelArea FramePainter::paint(uint8_t* pixels, int stride, PixelSize size, const ShownFrame& frame, RowSpan rows) {
  // After a change of size the buffer cannot be relied on to hold the earlier frame, so the rows
  // asked for are widened to all.
  if (size.width != size_.width || size.height != size_.height) {
    takeSize(size);
    rows = allRows;
  }
  // A reduced picture mixes neighbouring rows: it is always painted whole.
  if (placement_.scale == 0 && !rows.empty()) rows = allRows;
  // Tested after the size check, so a new size is painted even when no row has changed.
  if (rows.empty()) return {};
  const int bytes = writer_.bytesPerPixel();
  const PixelArea& target = placement_.area;
  auto at = [&](int x, int y) { return pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * bytes; };
  bool whole = coversAllRows(rows);
  // The black margins are painted only with the whole picture; a partial paint relies on them
  // still being in the buffer.
  if (whole) {
    PixelWriter::Bytes black = writer_.bytes(0);
    for (int y = 0; y < size.height; ++y) {
      if (y < target.y || y >= target.y + target.height) {
        fillPixels(at(0, y), size.width, black, bytes);
      } else {
        fillPixels(at(0, y), target.x, black, bytes);
        fillPixels(at(target.x + target.width, y), size.width - target.x - target.width, black, bytes);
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
      uint8_t* to = at(target.x, target.y + y);
      for (int x = 0; x < target.width; ++x, to += bytes)
        std::memcpy(to, writer_.bytes(from[x]).data(), static_cast<size_t>(bytes));
    }
  } else {
    // `last` is inclusive: at scale 2, rows 3 to 4 become target rows 6 up to, but not including,
    // 10.
    if (!whole) {
      fromY = rows.first * placement_.scale;
      toY = (rows.last + 1) * placement_.scale;
    }
    // Source row r covers target rows r*scale to r*scale+scale-1: each is scaled once.
    int builtFor = -1;
    for (int y = fromY; y < toY; ++y) {
      int sourceY = y / placement_.scale;
      if (sourceY != builtFor) {
        buildScaledRow(frame.row(sourceY));
        builtFor = sourceY;
      }
      std::memcpy(at(target.x, target.y + y), scaledRow_.data(), scaledRow_.size());
    }
  }
  // The margins were written too, so the whole buffer counts as changed; otherwise just the
  // picture's band of repainted rows does.
  if (whole) return {0, 0, size.width, size.height};
  return {target.x, target.y + fromY, target.width, toY - fromY};
}

}  // namespace crossnumber
