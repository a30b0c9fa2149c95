// The bounds, and the refusals said once each.
#include "CompositorBounds.h"

#include <algorithm>
#include <cstdio>

namespace crossnumber {

Bounded<int> boundedOutputScale(int32_t factor) {
  int value = std::clamp<int32_t>(factor, 1, maxOutputScale);
  return {value, value != factor};
}

// The zero has to leave before the clamp, which would raise it to 120 and report a change.
Bounded<int> boundedScale120(uint32_t scale120) {
  if (scale120 == 0) return {0, false};
  // Clamped while still unsigned, so a value too large for int is cut to 960 before the cast. 60
  // gives 120 and counts as changed; 180 passes as it is.
  int value = static_cast<int>(std::clamp<uint32_t>(scale120, minScale120, maxScale120));
  return {value, static_cast<uint32_t>(value) != scale120};
}

// The sides are clamped apart: -5 by 20000 becomes 0 by 16384, changed.
Bounded<PixelSize> boundedSize(int32_t width, int32_t height) {
  PixelSize size{std::clamp<int32_t>(width, 0, maxDeviceSide), std::clamp<int32_t>(height, 0, maxDeviceSide)};
  return {size, size.width != width || size.height != height};
}

Bounded<int32_t> boundedRepeatRate(int32_t rate) {
  int32_t value = std::clamp<int32_t>(rate, 0, maxRepeatRate);
  return {value, value != rate};
}

Bounded<int32_t> boundedRepeatDelay(int32_t delayMs) {
  int32_t value = std::clamp<int32_t>(delayMs, 0, maxRepeatDelayMs);
  return {value, value != delayMs};
}

void CompositorRefusals::refuse(Kind kind, std::string_view what) {
  // One bit per kind, set before the line goes out, so a sink that refuses the same kind again is
  // not called anew.
  unsigned bit = 1u << static_cast<unsigned>(kind);
  if (said_ & bit) return;
  said_ |= bit;
  std::string line = "crossnumber: " + std::string(what) + "\n";
  if (sink_)
    sink_(line);
  else
    std::fputs(line.c_str(), stderr);
}

CompositorRefusals& compositorRefusals() {
  static CompositorRefusals refusals;
  return refusals;
}

}  // namespace crossnumber
