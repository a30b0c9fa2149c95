// Undo and redo over the list of changes; folding the oldest part of a long list.
#include "puzzle/EntryHistory.h"

#include <array>
#include <string>

#include "puzzle/PuzzleData.h"

namespace crossnumber {

char entryOf(const EntrySlots& slots, int slot) {
  const std::string& value = slots.get(slot);
  return value.empty() ? '\0' : value[0];
}

void setEntry(EntrySlots& slots, int slot, char entry) {
  slots.set(slot, entry == '\0' ? std::string() : std::string(1, entry));
}

void EntryHistory::record(EntryChange change) {
  if (change.before == change.after) return;
  changes_.resize(done_);
  changes_.push_back(change);
  ++done_;
  if (changes_.size() > limit) fold();
}

// Half of the list, the oldest, becomes at most one change per slot from the empty board: what that half
// left in each slot, in slot order. Only changes in force are folded (record drops the undone ones first).
void EntryHistory::fold() {
  const std::size_t folded = changes_.size() / 2;
  std::array<char, hiddenCellCount + 1> left{};
  for (std::size_t i = 0; i < folded; ++i) left.at(static_cast<std::size_t>(changes_[i].slot)) = changes_[i].after;
  std::vector<EntryChange> shorter;
  for (int slot = 1; slot <= hiddenCellCount; ++slot)
    if (left.at(static_cast<std::size_t>(slot)) != '\0')
      shorter.push_back({slot, '\0', left.at(static_cast<std::size_t>(slot))});
  shorter.insert(shorter.end(), changes_.begin() + static_cast<std::ptrdiff_t>(folded), changes_.end());
  done_ = done_ - folded + (shorter.size() - (changes_.size() - folded));
  changes_ = std::move(shorter);
}

std::optional<EntryChange> EntryHistory::undo() {
  if (done_ == 0) return std::nullopt;
  return changes_[--done_];
}

std::optional<EntryChange> EntryHistory::redo() {
  if (done_ == changes_.size()) return std::nullopt;
  return changes_[done_++];
}

std::optional<EntryHistory> EntryHistory::restored(std::vector<EntryChange> changes, std::size_t done) {
  if (done > changes.size() || changes.size() > limit) return std::nullopt;
  std::array<char, hiddenCellCount + 1> entries{};
  for (const EntryChange& change : changes) {
    if (change.slot < 1 || change.slot > hiddenCellCount || !isEntry(change.before) || !isEntry(change.after) ||
        change.before == change.after)
      return std::nullopt;
    char& entry = entries.at(static_cast<std::size_t>(change.slot));
    if (entry != change.before) return std::nullopt;
    entry = change.after;
  }
  EntryHistory history;
  history.changes_ = std::move(changes);
  history.done_ = done;
  return history;
}

EntrySlots EntryHistory::entries() const {
  EntrySlots slots;
  for (std::size_t i = 0; i < done_; ++i) setEntry(slots, changes_[i].slot, changes_[i].after);
  return slots;
}

}  // namespace crossnumber
