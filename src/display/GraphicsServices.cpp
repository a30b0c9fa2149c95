// The graphics operations and their carried-over state. Pixel coordinates are kept in 64 bits and
// bounded, so that huge reals or runaway macro moves stay defined; everything written is clipped.
#include "GraphicsServices.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crossnumber {

namespace {

constexpr int64_t halfFraction = 128;  // the pen fraction after it is set from coordinates
// Positions farther out than this are held at it: far beyond the display, yet small enough that the
// line arithmetic and the 1/256 pen cannot overflow.
constexpr double coordinateLimit = 1099511627776.0;  // 2^40

// Nearest integer, halves to the even neighbour; NaN counts as 0.
int64_t nearestPixel(double v) {
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -coordinateLimit, coordinateLimit);
  return static_cast<int64_t>(std::nearbyint(v));
}

// A colour index as the display takes it: above 15 is 15. Negative colours are taken as 0.
int colourIndex(int colour) { return std::clamp(colour, 0, 15); }

bool onDisplay(int x, int y) { return x >= 0 && x < DisplayMemory::width && y >= 0 && y < DisplayMemory::height; }

}  // namespace

GraphicsServices::GraphicsServices(DisplayMemory& memory, FailurePolicy& failures)
    : memory_(memory), failures_(failures) {}

GraphicsServices::Pixel GraphicsServices::resolve(double x, double y) const {
  if (!world_.on) return {viewport_.x1 + nearestPixel(x), viewport_.y1 + nearestPixel(y)};
  double px = (x - world_.x1) * (viewport_.x2 - viewport_.x1) / (world_.x2 - world_.x1);
  double py = (y - world_.y1) * (viewport_.y2 - viewport_.y1) / (world_.y2 - world_.y1);
  return {viewport_.x1 + nearestPixel(px), viewport_.y1 + nearestPixel(py)};
}

void GraphicsServices::setPenToPoint(double x, double y) {
  Pixel p = resolve(x, y);
  penX256_ = p.x * 256 + halfFraction;
  penY256_ = p.y * 256 + halfFraction;
  if (world_.on) {
    worldPenX_ = x;
    worldPenY_ = y;
  }
}

void GraphicsServices::setPenToPixel(int64_t x, int64_t y) {
  penX256_ = x * 256 + halfFraction;
  penY256_ = y * 256 + halfFraction;
  mapPenToWorld();
}

void GraphicsServices::mapPenToWorld() {
  if (!world_.on) return;
  int64_t x = penX256_ >> 8, y = penY256_ >> 8;
  worldPenX_ =
      world_.x1 + static_cast<double>(x - viewport_.x1) * (world_.x2 - world_.x1) / (viewport_.x2 - viewport_.x1);
  worldPenY_ =
      world_.y1 + static_cast<double>(y - viewport_.y1) * (world_.y2 - world_.y1) / (viewport_.y2 - viewport_.y1);
}

void GraphicsServices::resetMacroState() {
  scale_ = 0;
  angle_ = 0;
  pendingPrefix_ = 0;
}

void GraphicsServices::penToViewportCentre() {
  setPenToPixel(viewport_.x1 + (viewport_.x2 - viewport_.x1 + 1) / 2,
                viewport_.y1 + (viewport_.y2 - viewport_.y1 + 1) / 2);
}

int GraphicsServices::penPixelX() const {
  return static_cast<int>(
      std::clamp<int64_t>(penX256_ >> 8, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int GraphicsServices::penPixelY() const {
  return static_cast<int>(
      std::clamp<int64_t>(penY256_ >> 8, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Status GraphicsServices::setScreenMode(int mode) {
  if (mode != 12 && mode != 0) return failures_.fail("setScreenMode", "unknown mode");
  memory_.mode = mode == 12 ? ScreenMode::graphics12 : ScreenMode::text0;
  memory_.pixels.fill(clearedPixel);
  memory_.cells.fill(TextCell{});
  memory_.cursorRow = 1;
  memory_.cursorColumn = 1;
  memory_.textAttribute = clearedAttribute;
  foregroundColor_ = drawColor_ = startColor;
  viewport_ = Viewport{};
  world_ = WorldWindow{};
  resetMacroState();
  setPenToPixel(320, 240);
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::setViewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                                     std::optional<int> border) {
  if (!inGraphicsMode()) return failures_.fail("setViewport", noGraphicsInTextMode);
  if (x1 == x2 || y1 == y2) return failures_.fail("setViewport", "empty rectangle");
  if (!onDisplay(x1, y1) || !onDisplay(x2, y2)) return failures_.fail("setViewport", "corner off the display");
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  viewport_ = Viewport{x1, y1, x2, y2, true};
  if (fill) {
    drawColor_ = colourIndex(*fill);
    fillClippedRect(memory_, clipRect(), x1, y1, x2, y2, static_cast<uint8_t>(drawColor_));
  }
  if (border) {
    drawColor_ = colourIndex(*border);
    outlineClippedRect(memory_, wholeDisplay, x1 - 1, y1 - 1, x2 + 1, y2 + 1, static_cast<uint8_t>(drawColor_));
  }
  resetMacroState();
  // The world window, if on, now maps onto this viewport: resolve() always uses the current one.
  penToViewportCentre();
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::resetViewport() {
  if (!inGraphicsMode()) return failures_.fail("resetViewport", noGraphicsInTextMode);
  viewport_ = Viewport{};
  resetMacroState();
  setPenToPixel(320, 240);
  return Status::ok;
}

Status GraphicsServices::setWorldWindow(float x1, float y1, float x2, float y2) {
  if (!inGraphicsMode()) return failures_.fail("setWorldWindow", noGraphicsInTextMode);
  if (x1 == x2 || y1 == y2) return failures_.fail("setWorldWindow", "empty window");
  world_ = WorldWindow{true, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  // The world pen is the pen's pixel in the new units; the pen itself and its fraction stay.
  mapPenToWorld();
  return Status::ok;
}

Status GraphicsServices::resetWorldWindow() {
  if (!inGraphicsMode()) return failures_.fail("resetWorldWindow", noGraphicsInTextMode);
  world_.on = false;
  return Status::ok;
}

Status GraphicsServices::clearViewport() {
  if (!inGraphicsMode()) return failures_.fail("clearViewport", noGraphicsInTextMode);
  // Without an active viewport the current one is the whole display, which is what gets cleared.
  fillClippedRect(memory_, clipRect(), viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2, clearedPixel);
  resetMacroState();
  penToViewportCentre();
  drawColor_ = foregroundColor_;
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::clearScreen() {
  if (!inGraphicsMode()) return failures_.fail("clearScreen", noGraphicsInTextMode);
  if (viewport_.active) return clearViewport();
  memory_.pixels.fill(clearedPixel);
  memory_.cursorRow = 1;
  memory_.cursorColumn = 1;
  resetMacroState();
  setPenToPixel(320, 240);
  drawColor_ = foregroundColor_;
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::plotPoint(float x, float y, std::optional<int> colour) {
  if (!inGraphicsMode()) return failures_.fail("plotPoint", noGraphicsInTextMode);
  setPenToPoint(x, y);
  drawColor_ = colour ? colourIndex(*colour) : foregroundColor_;
  int64_t px = penX256_ >> 8, py = penY256_ >> 8;
  if (clipRect().contains(px, py)) memory_.pixel(static_cast<int>(px), static_cast<int>(py)) = drawColor_;
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::drawLine(float x1, float y1, float x2, float y2, int colour, LineKind kind) {
  if (!inGraphicsMode()) return failures_.fail("drawLine", noGraphicsInTextMode);
  drawColor_ = colourIndex(colour);
  Pixel from = resolve(x1, y1), to = resolve(x2, y2);
  auto c = static_cast<uint8_t>(drawColor_);
  switch (kind) {
    case LineKind::line:
      drawClippedLine(memory_, clipRect(), from.x, from.y, to.x, to.y, c);
      break;
    case LineKind::boxOutline:
      outlineClippedRect(memory_, clipRect(), from.x, from.y, to.x, to.y, c);
      break;
    case LineKind::boxFill:
      fillClippedRect(memory_, clipRect(), from.x, from.y, to.x, to.y, c);
      break;
  }
  setPenToPoint(x2, y2);
  memory_.touch();
  return Status::ok;
}

void GraphicsServices::fillAtPixel(int64_t x, int64_t y, int fill, int border) {
  drawColor_ = colourIndex(fill);
  PixelRect clip = clipRect();
  if (!clip.contains(x, y)) return;
  filler_.fill(memory_, clip, static_cast<int>(x), static_cast<int>(y), static_cast<uint8_t>(drawColor_),
               static_cast<uint8_t>(colourIndex(border)));
}

Status GraphicsServices::floodFill(float x, float y, int fill, int border) {
  if (!inGraphicsMode()) return failures_.fail("floodFill", noGraphicsInTextMode);
  setPenToPoint(x, y);
  fillAtPixel(penX256_ >> 8, penY256_ >> 8, fill, border);
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::floodFillFromPen(float dx, float dy, int fill, int border) {
  if (!inGraphicsMode()) return failures_.fail("floodFill", noGraphicsInTextMode);
  if (world_.on) {
    setPenToPoint(worldPenX_ + dx, worldPenY_ + dy);
  } else {
    int64_t limit = static_cast<int64_t>(coordinateLimit);
    setPenToPixel(std::clamp((penX256_ >> 8) + nearestPixel(dx), -limit, limit),
                  std::clamp((penY256_ >> 8) + nearestPixel(dy), -limit, limit));
  }
  fillAtPixel(penX256_ >> 8, penY256_ >> 8, fill, border);
  memory_.touch();
  return Status::ok;
}

}  // namespace crossnumber
