// What the game takes from a compositor, bounded to what a real screen and keyboard can be: a buggy or
// hostile compositor's absurd sizes, scales, keymaps and repeat rates are clamped or refused instead of
// exhausting memory or the processor. Each kind of refusal is said once on stderr, and play goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/WindowGeometry.h"

namespace crossnumber {

// A side of the largest screens made, with room to spare.
inline constexpr int maxDeviceSide = 16384;
inline constexpr int maxOutputScale = 8;
inline constexpr int maxScale120 = maxOutputScale * 120;
inline constexpr int minScale120 = 120;
// A compiled desktop keymap is some 60 KB; a few MB leaves room for any real layout.
inline constexpr uint32_t maxKeymapBytes = 4u << 20;
// Keys a second; desktops offer up to about 100.
inline constexpr int32_t maxRepeatRate = 200;
inline constexpr int32_t maxRepeatDelayMs = 10000;

// Each clamps its value into the bounds above; `changed` says whether it had to.
template <typename T>
struct Bounded {
  T value;
  bool changed = false;
};
Bounded<int> boundedOutputScale(int32_t factor);
// 0 (the compositor has not said) stays 0.
Bounded<int> boundedScale120(uint32_t scale120);
// Each side within 0 and maxDeviceSide (a logical size at scale 1 is at most that many device pixels).
Bounded<PixelSize> boundedSize(int32_t width, int32_t height);
Bounded<int32_t> boundedRepeatRate(int32_t rate);
Bounded<int32_t> boundedRepeatDelay(int32_t delayMs);

// The refusals said so far, one line each the first time its kind comes.
class CompositorRefusals {
 public:
  enum class Kind { keymap, size, outputScale, fractionalScale, outputMode, repeat, count };
  // Says `what` (after "crossnumber: ") unless a refusal of `kind` was said before.
  void refuse(Kind kind, std::string_view what);
  // Where the lines go (stderr unless told); for tests.
  void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  void reset() { said_ = 0; }

 private:
  unsigned said_ = 0;
  std::function<void(const std::string&)> sink_;
};

// The process's one list: a refusal said by one window is not said again by the next.
CompositorRefusals& compositorRefusals();

}  // namespace crossnumber
