// The drawing model: each rule in its plainest form, pixel by pixel, so that it is easy to check by eye.
#include "DrawingModel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace crossnumber::model {

namespace {

// The drawing services read numbers up to a billion exactly; a longer move is not followed.
constexpr int64_t exactCount = 1'000'000'000;
// Pen positions within this distance of the display are followed; the services hold a pen much farther
// out at a limit of their own.
constexpr int64_t reach = int64_t{1} << 39;

// The characters of a macro: blanks skipped, letters upper-cased, numbers decimal with a sign.
class MacroText {
 public:
  explicit MacroText(std::string_view text) : text_(text) {}

  // Skips blanks; true when a character is left.
  bool more() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    return at_ < text_.size();
  }
  char take() {
    char c = text_[at_++];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // A number, if one comes next (a sign alone is none, and is left unread).
  std::optional<int64_t> number() {
    if (!more()) return std::nullopt;
    size_t at = at_;
    bool negative = text_[at] == '-';
    if (text_[at] == '-' || text_[at] == '+') ++at;
    if (at >= text_.size() || !digit(text_[at])) return std::nullopt;
    int64_t value = 0;
    while (at < text_.size() && digit(text_[at])) value = std::min(value * 10 + (text_[at++] - '0'), reach);
    at_ = at;
    return negative ? -value : value;
  }
  bool comma() {
    if (!more() || text_[at_] != ',') return false;
    ++at_;
    return true;
  }

 private:
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

DrawingModel::DrawingModel(uint8_t background)
    : background_(background), visited_(static_cast<size_t>(width) * height, 0) {
  pixels_.fill(background);
  restart({0, 0, width - 1, height - 1});
}

void DrawingModel::restart(const Rect& area) {
  for (int y = area.y1; y <= area.y2; ++y)
    std::fill_n(pixels_.begin() + y * width + area.x1, area.x2 - area.x1 + 1, background_);
  viewport_ = {0, 0, width - 1, height - 1};
  worldOn_ = false;
  foregroundColor_ = drawColor_ = 15;
  penX_ = 320;
  penY_ = 240;
  scale_ = angle_ = 0;
  prefix_ = 0;
  exact_ = true;
}

int DrawingModel::colourIndex(int64_t colour) { return static_cast<int>(std::clamp<int64_t>(colour, 0, colours - 1)); }

void DrawingModel::put(int64_t x, int64_t y, uint8_t colour) {
  if (viewport_.contains(x, y)) pixels_[y * width + x] = colour;
}

void DrawingModel::fillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  x1 = std::max<int64_t>(x1, viewport_.x1);
  x2 = std::min<int64_t>(x2, viewport_.x2);
  for (int64_t y = std::max<int64_t>(y1, viewport_.y1); y <= std::min<int64_t>(y2, viewport_.y2); ++y)
    if (x1 <= x2) std::fill(&pixels_[y * width + x1], &pixels_[y * width + x2] + 1, colour);
}

// M + 1 pixels for M = max(|dx|, |dy|), from the end with the smaller x; after j steps along the major
// axis the minor coordinate has moved floor(j * m / M + 3/4) toward the other end. Only the steps whose
// major coordinate lies in the viewport are walked, so a stroke from far away costs no more than one
// across the display.
void DrawingModel::line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t dx = x2 - x1, ySign = y2 < y1 ? -1 : 1, dy = (y2 - y1) * ySign;
  const bool xMajor = dx >= dy;
  const int64_t major = std::max(dx, dy), minor = std::min(dx, dy);
  auto minorSteps = [&](int64_t j) -> int64_t {
    if (minor == 0) return 0;
    if (minor == major) return j;
    return static_cast<int64_t>((__int128{4} * j * minor + 3 * major) / (__int128{4} * major));
  };
  // The steps j whose major coordinate start + sign * j lies within [low, high].
  int64_t first = 0, last = major;
  const int64_t start = xMajor ? x1 : y1, sign = xMajor ? 1 : ySign;
  const int64_t low = xMajor ? viewport_.x1 : viewport_.y1, high = xMajor ? viewport_.x2 : viewport_.y2;
  first = std::max(first, sign > 0 ? low - start : start - high);
  last = std::min(last, sign > 0 ? high - start : start - low);
  for (int64_t j = first; j <= last; ++j) {
    if (xMajor)
      put(x1 + j, y1 + ySign * minorSteps(j), colour);
    else
      put(x1 + minorSteps(j), y1 + ySign * j, colour);
  }
}

// The 4-connected region of pixels not in the border colour around the point, within the viewport,
// found first and painted after. A pixel that already has the fill colour is part of the region like
// any other (the services' choice: such pixels do not stop the fill).
void DrawingModel::floodFill(int64_t x, int64_t y, int fill, int border) {
  drawColor_ = colourIndex(fill);
  if (!exact_ || !viewport_.contains(x, y)) return;
  const auto borderColour = static_cast<uint8_t>(colourIndex(border));
  // With no border pixel anywhere in the viewport the region is the whole viewport: the common case of
  // a fuzzed fill, and one that a walk pixel by pixel makes the slowest part of a run.
  const size_t viewportWidth = viewport_.x2 - viewport_.x1 + 1;
  bool borderInViewport = false;
  for (int py = viewport_.y1; py <= viewport_.y2 && !borderInViewport; ++py)
    borderInViewport = std::memchr(&pixels_[py * width + viewport_.x1], borderColour, viewportWidth) != nullptr;
  if (!borderInViewport) {
    fillRect(viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2, static_cast<uint8_t>(drawColor_));
    return;
  }
  std::vector<int>& region = region_;
  region.clear();
  auto visit = [&](int64_t px, int64_t py) __attribute__((always_inline)) {
    if (!viewport_.contains(px, py)) return;
    int at = static_cast<int>(py * width + px);
    if (visited_[at] || pixels_[at] == borderColour) return;
    visited_[at] = 1;
    region.push_back(at);
  };
  visit(x, y);
  for (size_t next = 0; next < region.size(); ++next) {
    int px = region[next] % width, py = region[next] / width;
    visit(px - 1, py);
    visit(px + 1, py);
    visit(px, py - 1);
    visit(px, py + 1);
  }
  for (int at : region) {
    pixels_[at] = static_cast<uint8_t>(drawColor_);
    visited_[at] = 0;
  }
}

void DrawingModel::setPen(int64_t x, int64_t y) {
  penX_ = x;
  penY_ = y;
}

bool DrawingModel::setViewport(int x1, int y1, int x2, int y2) {
  auto onDisplay = [](int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; };
  if (x1 == x2 || y1 == y2 || !onDisplay(x1, y1) || !onDisplay(x2, y2)) return false;
  viewport_ = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  scale_ = angle_ = 0;
  prefix_ = 0;
  setPen(viewport_.x1 + (viewport_.x2 - viewport_.x1 + 1) / 2, viewport_.y1 + (viewport_.y2 - viewport_.y1 + 1) / 2);
  return true;
}

bool DrawingModel::setWorldWindow(float x1, float y1, float x2, float y2) {
  if (x1 == x2 || y1 == y2) return false;
  worldOn_ = true;
  return true;
}

void DrawingModel::drawLine(int x1, int y1, int x2, int y2, int colour, Shape shape) {
  drawColor_ = colourIndex(colour);
  const auto c = static_cast<uint8_t>(drawColor_);
  const int64_t ax1 = viewport_.x1 + x1, ay1 = viewport_.y1 + y1;
  const int64_t ax2 = viewport_.x1 + x2, ay2 = viewport_.y1 + y2;
  switch (shape) {
    case Shape::line:
      line(ax1, ay1, ax2, ay2, c);
      break;
    case Shape::outline:
      fillRect(ax1, ay1, ax2, ay1, c);
      fillRect(ax1, ay2, ax2, ay2, c);
      fillRect(ax1, ay1, ax1, ay2, c);
      fillRect(ax2, ay1, ax2, ay2, c);
      break;
    case Shape::box:
      fillRect(ax1, ay1, ax2, ay2, c);
      break;
  }
  setPen(ax2, ay2);
}

void DrawingModel::plotPoint(int x, int y) { plotPointAtPixel(viewport_.x1 + int64_t{x}, viewport_.y1 + int64_t{y}); }

void DrawingModel::plotPointAtPixel(int64_t x, int64_t y) {
  setPen(x, y);
  drawColor_ = foregroundColor_;
  put(x, y, static_cast<uint8_t>(drawColor_));
}

// One move of `count` units along (unitX, unitY): scaled, turned, drawn unless B is pending, and the pen
// moved unless N is pending. The pen's fraction never matters here: every move the model follows is a
// whole number of pixels along both axes.
void DrawingModel::move(int64_t unitX, int64_t unitY, int64_t count) {
  const char prefix = prefix_;
  prefix_ = 0;
  if (std::llabs(count) > exactCount) exact_ = false;
  int64_t dx = unitX * count, dy = unitY * count;
  if (scale_ > 0) {
    dx = dx * scale_ / 4;  // toward zero
    dy = dy * scale_ / 4;
  }
  // dx' = dx cos a + dy sin a, dy' = dy cos a - dx sin a: counter-clockwise as seen.
  int64_t turnedX = 0, turnedY = 0;
  switch (angle_ % 360) {
    case 0:
      turnedX = dx, turnedY = dy;
      break;
    case 90:
      turnedX = dy, turnedY = -dx;
      break;
    case 180:
      turnedX = -dx, turnedY = -dy;
      break;
    case 270:
      turnedX = -dy, turnedY = dx;
      break;
    default:
      exact_ = false;
  }
  if (!exact_) return;
  const int64_t endX = penX_ + turnedX, endY = penY_ + turnedY;
  if (std::llabs(endX) > reach || std::llabs(endY) > reach) {
    exact_ = false;
    return;
  }
  if (prefix != 'B') line(penX_, penY_, endX, endY, static_cast<uint8_t>(drawColor_));
  if (prefix != 'N') setPen(endX, endY);
}

bool DrawingModel::drawMacro(std::string_view macro) {
  prefix_ = 0;
  MacroText in(macro);
  while (in.more()) {
    const char command = in.take();
    switch (command) {
      case 'U':
        move(0, -1, in.number().value_or(1));
        break;
      case 'D':
        move(0, 1, in.number().value_or(1));
        break;
      case 'L':
        move(-1, 0, in.number().value_or(1));
        break;
      case 'R':
        move(1, 0, in.number().value_or(1));
        break;
      case 'E':
        move(1, -1, in.number().value_or(1));
        break;
      case 'F':
        move(1, 1, in.number().value_or(1));
        break;
      case 'G':
        move(-1, 1, in.number().value_or(1));
        break;
      case 'H':
        move(-1, -1, in.number().value_or(1));
        break;
      case 'B':
      case 'N':
        prefix_ = command;  // one pending prefix: a later one replaces it
        break;
      case 'C': {
        auto n = in.number();
        if (!n) return false;
        drawColor_ = colourIndex(*n);
        break;
      }
      case 'S': {
        auto n = in.number();
        if (!n || *n < 1 || *n > 255) return false;
        scale_ = static_cast<int>(*n);
        break;
      }
      case 'T': {
        if (!in.more() || in.take() != 'A') return false;
        auto n = in.number();
        if (!n || *n < -360 || *n > 360) return false;
        angle_ = static_cast<int>(*n < 0 ? *n + 360 : *n);
        break;
      }
      case 'P': {
        if (!in.more()) return false;
        auto fill = in.number();
        if (!fill || !in.comma()) return false;
        auto border = in.number();
        if (!border) return false;
        floodFill(penX_, penY_, colourIndex(*fill), colourIndex(*border));
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

}  // namespace crossnumber::model
