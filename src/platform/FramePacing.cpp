// The frame and blink clock of the window and the web page.
#include "FramePacing.h"

#include <algorithm>
#include <cmath>

namespace crossnumber {

// Blinking and the refresh limit are worked out from the caller's `now` alone: wanted compares the
// memory with what shown last recorded, and nextDue turns a held-back frame or a coming blink turn
// into one wake-up time.
bool FramePacing::blinkOn(double now) const {
  return static_cast<long long>(std::floor((now - start_) / blinkHalfPeriodMs)) % 2 == 0;
}

double FramePacing::nextBlinkTurn(double now) const {
  // The + 1 makes the turn strictly later than `now`: at exactly start_ + 267 the result is start_
  // + 534.
  return start_ + (std::floor((now - start_) / blinkHalfPeriodMs) + 1) * blinkHalfPeriodMs;
}

bool FramePacing::wanted(const DisplayMemory& memory, double now) const {
  if (memory.version != shownVersion_) return true;
  return memory.mode == ScreenMode::text0 && blinkOn(now) != shownBlink_;
}

void FramePacing::shown(const DisplayMemory& memory, bool blink, double now) {
  shownVersion_ = memory.version;
  shownBlink_ = blink;
  nextFrameAt_ = now + interval_;
}

double FramePacing::nextDue(const DisplayMemory& memory, double now) const {
  double due = never;
  if (wanted(memory, now)) due = std::max(now, nextFrameAt_);
  if (memory.mode == ScreenMode::text0) due = std::min(due, nextBlinkTurn(now));
  return due;
}

}  // namespace crossnumber
