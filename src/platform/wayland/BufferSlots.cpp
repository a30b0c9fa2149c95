// The buffers' reuse.
#include "BufferSlots.h"

#include <algorithm>

#include "platform/ShownFrame.h"

namespace crossnumber {

// An empty span is passed over so that its bounds never widen the other; a gap is bridged: first
// 2, last 4 with first 10, last 12 gives first 2, last 12.
RowSpan joined(RowSpan a, RowSpan b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.first, b.first), std::max(a.last, b.last)};
}

std::optional<BufferSlots::Choice> BufferSlots::choose(PixelSize size) {
  auto sameSize = [size](const Slot& slot) { return slot.size.width == size.width && slot.size.height == size.height; };
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i].held && sameSize(slots_[i])) return Choice{i, false};
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i].held) {
      // Remaking forgets the old debt: a new buffer holds no frame at all, so all rows are
      // missing.
      slots_[i] = {size, false, allRows};
      return Choice{i, true};
    }
  if (slots_.size() >= limit) return std::nullopt;
  slots_.push_back({size, false, allRows});
  return Choice{slots_.size() - 1, true};
}

void BufferSlots::drawn(std::size_t slot, RowSpan rows) {
  // The drawn slot is now up to date, while the others add up what they miss until their own turn.
  for (std::size_t i = 0; i < slots_.size(); ++i)
    slots_[i].missing = i == slot ? RowSpan{} : joined(slots_[i].missing, rows);
}

}  // namespace crossnumber
