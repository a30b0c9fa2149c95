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
  if (change.before == change.after && !change.ofNotes()) return;
  changes_.resize(done_);
  changes_.push_back(change);
  ++done_;
  if (changes_.size() > limit) fold();
}

// Half of the list, the oldest, becomes at most one entry change and one notes change per slot from the
// empty board: what that half left in each slot, in slot order. Only changes in force are folded (record
// drops the undone ones first).
void EntryHistory::fold() {
  const std::size_t folded = changes_.size() / 2;
  std::array<char, hiddenCellCount + 1> left{};
  std::array<NoteDigits, hiddenCellCount + 1> notesLeft{};
  for (std::size_t i = 0; i < folded; ++i) {
    left.at(static_cast<std::size_t>(changes_[i].slot)) = changes_[i].after;
    if (changes_[i].ofNotes()) notesLeft.at(static_cast<std::size_t>(changes_[i].slot)) = changes_[i].notesAfter;
  }
  std::vector<EntryChange> shorter;
  for (int slot = 1; slot <= hiddenCellCount; ++slot) {
    const char entry = left.at(static_cast<std::size_t>(slot));
    if (entry != '\0') shorter.push_back({slot, '\0', entry});
    if (NoteDigits notes = notesLeft.at(static_cast<std::size_t>(slot)))
      shorter.push_back({slot, entry, entry, 0, notes});
  }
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
  std::array<NoteDigits, hiddenCellCount + 1> notes{};
  for (const EntryChange& change : changes) {
    if (change.slot < 1 || change.slot > hiddenCellCount || !isEntry(change.before) || !isEntry(change.after))
      return std::nullopt;
    if (change.ofNotes()
            ? change.before != change.after || ((change.notesBefore | change.notesAfter) & ~allNoteDigits) != 0
            : change.before == change.after || change.notesBefore != 0)
      return std::nullopt;
    char& entry = entries.at(static_cast<std::size_t>(change.slot));
    if (entry != change.before) return std::nullopt;
    entry = change.after;
    if (!change.ofNotes()) continue;
    NoteDigits& cellNotes = notes.at(static_cast<std::size_t>(change.slot));
    if (cellNotes != change.notesBefore) return std::nullopt;
    cellNotes = change.notesAfter;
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

CellNotes EntryHistory::notes() const {
  CellNotes notes;
  for (std::size_t i = 0; i < done_; ++i)
    if (changes_[i].ofNotes()) notes.set(changes_[i].slot, changes_[i].notesAfter);
  return notes;
}

}  // namespace crossnumber
