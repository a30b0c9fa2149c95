// When a backend shows the display memory: a frame for every change, at most one per display refresh,
// and in text mode the blink of the cursor and of blinking text on one clock shared by both.
#pragma once

#include <cstdint>
#include <limits>

#include "display/DisplayMemory.h"

namespace crossnumber {

class FramePacing {
 public:
  // Times are milliseconds on the backend's monotonic clock.
  static constexpr double never = std::numeric_limits<double>::infinity();
  // Half a period of the text-mode cursor and of blinking text.
  static constexpr double blinkHalfPeriodMs = 267;

  explicit FramePacing(double startMs, double frameIntervalMs = 1000.0 / 60)
      : start_(startMs), interval_(frameIntervalMs) {}

  void setFrameInterval(double ms) { interval_ = ms; }

  // The blink phase at `now`: on shows the cursor and blinking text.
  bool blinkOn(double now) const;
  // The next moment the blink phase turns.
  double nextBlinkTurn(double now) const;

  // Whether `memory` at `now` differs from the frame last shown.
  bool wanted(const DisplayMemory& memory, double now) const;
  // Whether a wanted frame may go out now, a refresh after the last one.
  bool mayShow(double now) const { return now >= nextFrameAt_; }
  // Records the frame just shown.
  void shown(const DisplayMemory& memory, bool blink, double now);

  // The next moment something must be shown without any call from the program: a frame held back by the
  // refresh limit, or a blink turn in text mode. `never` when nothing is due.
  double nextDue(const DisplayMemory& memory, double now) const;

 private:
  double start_;
  double interval_;
  double nextFrameAt_ = -never;
  uint64_t shownVersion_ = ~uint64_t{0};
  bool shownBlink_ = false;
};

}  // namespace crossnumber
