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
  // NaN has to be caught first: clamp would let it through, and converting it to an integer is
  // undefined. Halves such as 2.5 and 3.5 become 2 and 4.
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -coordinateLimit, coordinateLimit);
  return static_cast<int64_t>(std::nearbyint(v));
}

// A colour index as the display takes it: above 15 is 15. Negative colours are taken as 0.
int colourIndex(int colour) { return std::clamp(colour, 0, 15); }

bool onDisplay(int x, int y) { return x >= 0 && x < DisplayMemory::width && y >= 0 && y < DisplayMemory::height; }

}  // namespace

// Both references are kept, so the memory and the failure policy must outlive this object.
GraphicsServices::GraphicsServices(DisplayMemory& memory, FailurePolicy& failures)
    : memory_(memory), failures_(failures) {}

GraphicsServices::Pixel GraphicsServices::resolve(double x, double y) const {
  const GraphicsState::Viewport& view = state_.viewport;
  const GraphicsState::WorldWindow& world = state_.world;
  if (!world.on) return {view.x1 + nearestPixel(x), view.y1 + nearestPixel(y)};
  // The edges of the window land exactly on the inclusive edges of the viewport, and world y grows
  // downward like pixel y. With a window of 0 to 100 across pixels 0 to 639, x = 50 gives 319.5,
  // which rounds to 320. setWorldWindow refuses equal edges, so the divisor is not zero.
  double px = (x - world.x1) * (view.x2 - view.x1) / (world.x2 - world.x1);
  double py = (y - world.y1) * (view.y2 - view.y1) / (world.y2 - world.y1);
  return {view.x1 + nearestPixel(px), view.y1 + nearestPixel(py)};
}

void GraphicsServices::setPenToPoint(double x, double y) {
  Pixel p = resolve(x, y);
  state_.penX256 = p.x * 256 + halfFraction;
  state_.penY256 = p.y * 256 + halfFraction;
  // The unrounded point is kept, so that offsets added by floodFillFromPen do not pile up rounding
  // errors. With no window on nothing is stored; setWorldWindow works out the world pen when it
  // turns one on.
  if (state_.world.on) {
    state_.worldPenX = x;
    state_.worldPenY = y;
  }
}

void GraphicsServices::setPenToPixel(int64_t x, int64_t y) {
  state_.penX256 = x * 256 + halfFraction;
  state_.penY256 = y * 256 + halfFraction;
  mapPenToWorld();
}

void GraphicsServices::mapPenToWorld() {
  const GraphicsState::Viewport& view = state_.viewport;
  const GraphicsState::WorldWindow& world = state_.world;
  if (!world.on) return;
  // The shift drops the fraction and rounds down, also left of the display: pixel -1 is stored as
  // -128, and -128 >> 8 is -1 again. A division would give 0.
  int64_t x = state_.penX256 >> 8, y = state_.penY256 >> 8;
  state_.worldPenX = world.x1 + static_cast<double>(x - view.x1) * (world.x2 - world.x1) / (view.x2 - view.x1);
  state_.worldPenY = world.y1 + static_cast<double>(y - view.y1) * (world.y2 - world.y1) / (view.y2 - view.y1);
}

// Scale 0 makes macroMove skip the scaling, which gives the same lengths as scale 4, since moves
// are multiplied by scale / 4.
void GraphicsServices::resetMacroState() {
  state_.scale = 0;
  state_.angle = 0;
  state_.pendingPrefix = 0;
}

// The + 1 counts the inclusive edge: the whole display gives 640 / 2 = 320 and 480 / 2 = 240, the
// same centre that the full resets use.
void GraphicsServices::penToViewportCentre() {
  setPenToPixel(state_.viewport.x1 + (state_.viewport.x2 - state_.viewport.x1 + 1) / 2,
                state_.viewport.y1 + (state_.viewport.y2 - state_.viewport.y1 + 1) / 2);
}

// The pen may be up to 2^40 pixels away, more than an int holds, so the result is held at the int
// limits instead of wrapping.
int GraphicsServices::penPixelX() const {
  return static_cast<int>(
      std::clamp<int64_t>(state_.penX256 >> 8, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int GraphicsServices::penPixelY() const {
  return static_cast<int>(
      std::clamp<int64_t>(state_.penY256 >> 8, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Status GraphicsServices::setScreenMode(int mode) {
  // Checked before anything is changed, so an unknown mode leaves picture and state as they were.
  if (mode != 12 && mode != 0) return failures_.fail("setScreenMode", "unknown mode");
  memory_.mode = mode == 12 ? ScreenMode::graphics12 : ScreenMode::text0;
  memory_.pixels.fill(clearedPixel);
  memory_.printedText.clear();
  memory_.cells.fill(TextCell{});
  memory_.cursorRow = 1;
  memory_.cursorColumn = 1;
  memory_.textAttribute = clearedAttribute;
  state_.foregroundColor = state_.drawColor = GraphicsState::startColor;
  state_.viewport = Viewport{};
  // The window is switched off before the pen is set below; otherwise setPenToPixel would map the
  // pen into the old window.
  state_.world = WorldWindow{};
  resetMacroState();
  setPenToPixel(320, 240);
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::setViewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                                     std::optional<int> border) {
  if (!inGraphicsMode()) return failures_.fail("setViewport", noGraphicsInTextMode);
  // A viewport one pixel wide or high is refused too, which keeps the divisors in mapPenToWorld
  // from being zero.
  if (x1 == x2 || y1 == y2) return failures_.fail("setViewport", "empty rectangle");
  if (!onDisplay(x1, y1) || !onDisplay(x2, y2)) return failures_.fail("setViewport", "corner off the display");
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // Stored before the painting, because clipRect() reads the viewport and the fill must be clipped
  // to the new one.
  state_.viewport = Viewport{x1, y1, x2, y2, true};
  if (fill) {
    state_.drawColor = colourIndex(*fill);
    fillClippedRect(memory_, clipRect(), x1, y1, x2, y2, static_cast<uint8_t>(state_.drawColor));
  }
  // The outline lies one pixel outside the viewport, so it is clipped to wholeDisplay; clipRect()
  // would cut all of it away. With x1 = 0 the left side falls at -1 and is not seen. When both
  // colours are given, the border colour stays as the drawing colour.
  if (border) {
    state_.drawColor = colourIndex(*border);
    outlineClippedRect(memory_, wholeDisplay, x1 - 1, y1 - 1, x2 + 1, y2 + 1, static_cast<uint8_t>(state_.drawColor));
  }
  resetMacroState();
  // The world window, if on, now maps onto this viewport: resolve() always uses the current one.
  penToViewportCentre();
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::resetViewport() {
  if (!inGraphicsMode()) return failures_.fail("resetViewport", noGraphicsInTextMode);
  // Only the state changes: the picture stays, and a world window that is on now spans the whole
  // display.
  state_.viewport = Viewport{};
  resetMacroState();
  setPenToPixel(320, 240);
  return Status::ok;
}

Status GraphicsServices::setWorldWindow(float x1, float y1, float x2, float y2) {
  if (!inGraphicsMode()) return failures_.fail("setWorldWindow", noGraphicsInTextMode);
  if (x1 == x2 || y1 == y2) return failures_.fail("setWorldWindow", "empty window");
  // Sorting means that swapped corners cannot mirror the picture: 10 to 0 is the same window as 0
  // to 10.
  state_.world = WorldWindow{true, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  // The world pen is the pen's pixel in the new units; the pen itself and its fraction stay.
  mapPenToWorld();
  return Status::ok;
}

Status GraphicsServices::resetWorldWindow() {
  if (!inGraphicsMode()) return failures_.fail("resetWorldWindow", noGraphicsInTextMode);
  state_.world.on = false;
  return Status::ok;
}

Status GraphicsServices::clearViewport() {
  if (!inGraphicsMode()) return failures_.fail("clearViewport", noGraphicsInTextMode);
  // Without an active viewport the current one is the whole display, which is what gets cleared.
  fillClippedRect(memory_, clipRect(), state_.viewport.x1, state_.viewport.y1, state_.viewport.x2, state_.viewport.y2,
                  clearedPixel);
  resetMacroState();
  penToViewportCentre();
  state_.drawColor = state_.foregroundColor;
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::clearScreen() {
  if (!inGraphicsMode()) return failures_.fail("clearScreen", noGraphicsInTextMode);
  // With an active viewport only its area is cleared, and the text cursor keeps its place.
  if (state_.viewport.active) return clearViewport();
  memory_.pixels.fill(clearedPixel);
  memory_.printedText.clear();
  memory_.cursorRow = 1;
  memory_.cursorColumn = 1;
  resetMacroState();
  setPenToPixel(320, 240);
  state_.drawColor = state_.foregroundColor;
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::plotPoint(float x, float y, std::optional<int> colour) {
  if (!inGraphicsMode()) return failures_.fail("plotPoint", noGraphicsInTextMode);
  // The pen moves even when the point lies outside the viewport and nothing is drawn.
  setPenToPoint(x, y);
  state_.drawColor = colour ? colourIndex(*colour) : state_.foregroundColor;
  int64_t px = state_.penX256 >> 8, py = state_.penY256 >> 8;
  if (clipRect().contains(px, py)) {
    memory_.pixel(static_cast<int>(px), static_cast<int>(py)) = state_.drawColor;
    memory_.printedText.markDrawn(px, py, px, py);
  }
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::drawLine(float x1, float y1, float x2, float y2, int colour, LineKind kind) {
  if (!inGraphicsMode()) return failures_.fail("drawLine", noGraphicsInTextMode);
  state_.drawColor = colourIndex(colour);
  Pixel from = resolve(x1, y1), to = resolve(x2, y2);
  auto c = static_cast<uint8_t>(state_.drawColor);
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
  // Boxes leave the pen at their second corner too, so a following macro or offset fill starts
  // there.
  setPenToPoint(x2, y2);
  memory_.touch();
  return Status::ok;
}

void GraphicsServices::fillAtPixel(int64_t x, int64_t y, int fill, int border) {
  // Set before the clip test, so a fill that starts outside the viewport paints nothing but still
  // changes the drawing colour. Callers touch the memory themselves.
  state_.drawColor = colourIndex(fill);
  PixelRect clip = clipRect();
  if (!clip.contains(x, y)) return;
  filler_.fill(memory_, clip, static_cast<int>(x), static_cast<int>(y), static_cast<uint8_t>(state_.drawColor),
               static_cast<uint8_t>(colourIndex(border)));
}

Status GraphicsServices::floodFill(float x, float y, int fill, int border) {
  if (!inGraphicsMode()) return failures_.fail("floodFill", noGraphicsInTextMode);
  setPenToPoint(x, y);
  fillAtPixel(state_.penX256 >> 8, state_.penY256 >> 8, fill, border);
  memory_.touch();
  return Status::ok;
}

Status GraphicsServices::floodFillFromPen(float dx, float dy, int fill, int border) {
  if (!inGraphicsMode()) return failures_.fail("floodFill", noGraphicsInTextMode);
  if (state_.world.on) {
    // The offset is in world units and is added to the exact world pen, not to its rounded pixel.
    setPenToPoint(state_.worldPenX + dx, state_.worldPenY + dy);
  } else {
    int64_t limit = static_cast<int64_t>(coordinateLimit);
    // The offset is rounded before it is added to the absolute pixel: from pixel 100, 2.6 leads to
    // 103. Clamping the sum stops repeated calls from carrying the pen ever farther out, and times
    // 256 it stays within 2^48 or so.
    setPenToPixel(std::clamp((state_.penX256 >> 8) + nearestPixel(dx), -limit, limit),
                  std::clamp((state_.penY256 >> 8) + nearestPixel(dy), -limit, limit));
  }
  fillAtPixel(state_.penX256 >> 8, state_.penY256 >> 8, fill, border);
  memory_.touch();
  return Status::ok;
}

}  // namespace crossnumber
