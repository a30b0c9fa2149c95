// Which of the window's buffers the next frame is drawn into. A buffer the compositor still holds is
// never drawn into; when every buffer is held (sway holds two at once) another is made, up to a limit,
// past which the frame waits for a release. Each buffer remembers the rows it misses of the frames drawn
// into the others, so that only those are drawn again.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/ShownFrame.h"
#include "platform/WindowGeometry.h"

namespace crossnumber {

class BufferSlots {
 public:
  static constexpr std::size_t limit = 3;

  struct Choice {
    std::size_t slot = 0;
    bool make = false;  // the slot needs a (new) buffer of the size: it holds nothing yet
  };

  // The slot for a frame of `size`: a free one of that size, else a free one to remake, else a new one;
  // none while every slot is held and no more may be made.
  std::optional<Choice> choose(PixelSize size);
  // The frame in `slot` changed `rows`: every other slot misses them from now on.
  void drawn(std::size_t slot, RowSpan rows);
  // The rows `slot` must draw beyond the new frame's own changes (all for a slot just made).
  RowSpan missing(std::size_t slot) const { return slots_[slot].missing; }
  // Sent to the compositor, and back.
  void attached(std::size_t slot) { slots_[slot].held = true; }
  void released(std::size_t slot) { slots_[slot].held = false; }
  bool held(std::size_t slot) const { return slots_[slot].held; }
  bool holdsSize(std::size_t slot, PixelSize size) const {
    return slots_[slot].size.width == size.width && slots_[slot].size.height == size.height;
  }
  // The slot's buffer is gone (of an old size): the next frame there makes one anew.
  void emptied(std::size_t slot) { slots_[slot] = {}; }
  std::size_t count() const { return slots_.size(); }

 private:
  struct Slot {
    PixelSize size;
    bool held = false;
    RowSpan missing;
  };
  std::vector<Slot> slots_;
};

// The rows of either span (and those between).
RowSpan joined(RowSpan a, RowSpan b);

}  // namespace crossnumber
