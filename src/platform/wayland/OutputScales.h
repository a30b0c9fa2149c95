// The outputs and the scale the window is drawn at: each output's scale, mode and refresh; which outputs
// the window's surface is on; and the compositor's preferred fractional scale for the surface, where it
// offers one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "WaylandConnection.h"
#include "platform/WindowGeometry.h"

struct wl_output;
struct wl_surface;
struct wp_fractional_scale_v1;

namespace crossnumber {

class OutputScales : public GlobalWatcher {
 public:
  OutputScales();
  ~OutputScales() override;

  bool globalAdded(wl_registry* registry, uint32_t name, const char* interface, uint32_t version) override;
  void globalRemoved(uint32_t name) override;

  // Follows `surface` (its enter and leave), and asks for its fractional scale where `manager` is given.
  void follow(wl_surface* surface, wp_fractional_scale_manager_v1* manager);

  // The largest scale of the outputs the surface is on (of all outputs before it is on one).
  int integerScale() const;
  // The compositor's preferred scale in 120ths, 0 while it has not said.
  int fractional120() const { return fractional120_; }
  // The first output's mode and refresh interval (a 60 Hz one while none is known).
  PixelSize firstMode() const;
  double firstScale() const;
  double frameIntervalMs() const;

  // Whether the scale changed since last asked.
  bool takeChange() {
    bool changed = changed_;
    changed_ = false;
    return changed;
  }

  // For the listeners.
  struct Output;
  void outputChanged() { changed_ = true; }
  void setFractional(int scale120) {
    changed_ = changed_ || scale120 != fractional120_;
    fractional120_ = scale120;
  }
  void surfaceEntered(wl_output* output, bool entered);

 private:
  std::vector<std::unique_ptr<Output>> outputs_;
  wp_fractional_scale_v1* fractional_ = nullptr;
  int fractional120_ = 0;
  bool changed_ = false;
};

}  // namespace crossnumber
