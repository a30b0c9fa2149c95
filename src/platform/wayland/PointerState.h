// One pointer of a Wayland seat, as a state machine fed the compositor's pointer events: the surface it
// is over and where on it, and the left button's presses there. Points are in 256ths of a desktop pixel
// (the protocol's fixed-point numbers); a surface is only compared, never used, so that any event
// sequence can be played against it.
#pragma once

#include <linux/input-event-codes.h>

#include <cstdint>
#include <optional>

namespace crossnumber {

struct SurfacePoint {
  const void* surface = nullptr;
  int32_t x = 0;  // 256ths of a desktop pixel from the surface's left
  int32_t y = 0;
  bool operator==(const SurfacePoint&) const = default;
};

class PointerState {
 public:
  void enter(const void* surface, int32_t x, int32_t y) { at_ = SurfacePoint{surface, x, y}; }
  void leave() { at_.reset(); }
  void motion(int32_t x, int32_t y) {
    if (!at_) return;
    at_->x = x;
    at_->y = y;
  }
  // The point pressed, for a press of the left button over a surface; nothing for a release, another
  // button or a button pressed with the pointer elsewhere.
  std::optional<SurfacePoint> button(uint32_t button, bool pressed) const {
    if (!pressed || button != BTN_LEFT) return std::nullopt;
    return at_;
  }

 private:
  std::optional<SurfacePoint> at_;
};

}  // namespace crossnumber
