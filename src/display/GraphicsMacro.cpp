// The turtle macro interpreter of GraphicsServices: moves with scale and angle from the exact pen,
// the B and N prefixes, colour, scale, angle and fill commands.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "GraphicsServices.h"
#include "MacroReader.h"

namespace crossnumber {

namespace {

// Far beyond the display, and small enough that pen + move never overflows 64 bits.
constexpr int64_t penLimit256 = int64_t{1} << 48;

struct Turn {
  double cosine, sine;
};

// Exact values at the right angles, so that turned moves along the axes keep their length.
Turn turnFor(int degrees) {
  switch (degrees % 360) {
    case 0:
      return {1, 0};
    case 90:
      return {0, 1};
    case 180:
      return {-1, 0};
    case 270:
      return {0, -1};
  }
  double radians = degrees * std::numbers::pi / 180.0;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void GraphicsServices::macroMove(int64_t dx, int64_t dy) {
  if (state_.scale > 0) {
    dx = dx * state_.scale / 4;  // integer division truncates toward zero
    dy = dy * state_.scale / 4;
  }
  Turn turn = turnFor(state_.angle);
  // Counter-clockwise as seen on the display, whose y grows downward.
  double turnedX = dx * turn.cosine + dy * turn.sine;
  double turnedY = dy * turn.cosine - dx * turn.sine;
  int64_t endX256 =
      std::clamp(state_.penX256 + static_cast<int64_t>(std::nearbyint(turnedX * 256)), -penLimit256, penLimit256);
  int64_t endY256 =
      std::clamp(state_.penY256 + static_cast<int64_t>(std::nearbyint(turnedY * 256)), -penLimit256, penLimit256);
  if (state_.pendingPrefix != 'B')
    drawClippedLine(memory_, clipRect(), state_.penX256 >> 8, state_.penY256 >> 8, endX256 >> 8, endY256 >> 8,
                    static_cast<uint8_t>(state_.drawColor));
  if (state_.pendingPrefix != 'N') {
    state_.penX256 = endX256;
    state_.penY256 = endY256;
  }
  state_.pendingPrefix = 0;
}

Status GraphicsServices::drawMacro(std::string_view macro) {
  if (!inGraphicsMode()) return failures_.fail("drawMacro", noGraphicsInTextMode);
  state_.pendingPrefix = 0;
  MacroReader reader(macro);
  const char* failure = nullptr;

  while (!failure && !reader.atEnd()) {
    char command = reader.peek();
    reader.skip();
    int64_t unitX = 0, unitY = 0;
    switch (command) {
      case 'U':
        unitY = -1;
        break;
      case 'D':
        unitY = 1;
        break;
      case 'L':
        unitX = -1;
        break;
      case 'R':
        unitX = 1;
        break;
      case 'E':
        unitX = 1, unitY = -1;
        break;
      case 'F':
        unitX = 1, unitY = 1;
        break;
      case 'G':
        unitX = -1, unitY = 1;
        break;
      case 'H':
        unitX = -1, unitY = -1;
        break;
      // A single pending prefix: a later B or N replaces an earlier one.
      case 'B':
      case 'N':
        state_.pendingPrefix = command;
        continue;
      case 'C': {
        auto n = reader.number();
        if (!n)
          failure = "C without a number";
        else
          state_.drawColor = static_cast<int>(std::clamp<int64_t>(*n, 0, 15));
        continue;
      }
      case 'S': {
        auto n = reader.number();
        if (!n)
          failure = "S without a number";
        else if (*n < 1 || *n > 255)
          failure = "scale outside 1-255";
        else
          state_.scale = static_cast<int>(*n);
        continue;
      }
      case 'T': {
        if (reader.peek() != 'A') {
          failure = "T not followed by A";
          continue;
        }
        reader.skip();
        // TA, like C and S, needs its number: without one the macro stops here and fails.
        auto n = reader.number();
        if (!n)
          failure = "TA without a number";
        else if (*n < -360 || *n > 360)
          failure = "angle outside -360 to 360";
        else
          state_.angle = static_cast<int>(*n < 0 ? *n + 360 : *n);
        continue;
      }
      case 'P': {
        if (reader.atEnd()) {
          failure = "P at the end of the macro";
          continue;
        }
        auto fill = reader.number();
        if (!fill) {
          failure = "P without a fill colour";
          continue;
        }
        if (!reader.comma()) {
          failure = "P without the comma";
          continue;
        }
        auto border = reader.number();
        if (!border) {
          failure = "P without a border colour";
          continue;
        }
        // The fill starts at the pen's pixel; the pen and its fraction stay where they are.
        fillAtPixel(state_.penX256 >> 8, state_.penY256 >> 8, static_cast<int>(std::clamp<int64_t>(*fill, 0, 15)),
                    static_cast<int>(std::clamp<int64_t>(*border, 0, 15)));
        continue;
      }
      default:
        failure = "no such command";
        continue;
    }
    auto n = reader.number();
    int64_t count = n.value_or(1);
    macroMove(unitX * count, unitY * count);
  }

  // Whatever was drawn before a failure stays, and is shown.
  memory_.touch();
  if (failure) return failures_.fail("drawMacro", failure);
  return Status::ok;
}

}  // namespace crossnumber
