// The changes of the entries in the order the player made them, for undo and redo. An entry is a char
// as the board record holds it: '\0' none yet, ' ' blanked, '1'-'9' a digit.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "puzzle/EntrySlots.h"

namespace crossnumber {

struct EntryChange {
  int slot;     // 1-12
  char before;  // the entry it replaced
  char after;   // the entry it wrote
  friend bool operator==(const EntryChange&, const EntryChange&) = default;
};

// A slot's entry as a char, and back.
char entryOf(const EntrySlots& slots, int slot);
void setEntry(EntrySlots& slots, int slot, char entry);
constexpr bool isEntry(char entry) { return entry == '\0' || entry == ' ' || (entry >= '1' && entry <= '9'); }

class EntryHistory {
 public:
  // Changes kept; past it the oldest ones are folded into the shortest way from the empty board to
  // the entries they left (at most one change per slot), so that undo still leads back to the empty
  // board, in fewer steps for the oldest part of a long game, and a saved history stays small.
  static constexpr std::size_t limit = 150;

  // A change that writes what was there already is no change and is not kept. Any change undone
  // before is forgotten: redo only repeats what undo took back.
  void record(EntryChange change);

  // The change taken back (its `before` is now the slot's entry), or nothing at the start.
  std::optional<EntryChange> undo();
  // The change made again (its `after` is the slot's entry again), or nothing at the end.
  std::optional<EntryChange> redo();

  std::span<const EntryChange> changes() const { return changes_; }
  std::size_t done() const { return done_; }  // the first `done` changes are in force, the rest undone

  // A history read back: nothing when `done` is beyond the changes, a change is not one of an entry
  // (slot, entries), the changes are more than the limit, or each change's `before` is not what those
  // before it left, starting from the empty board.
  static std::optional<EntryHistory> restored(std::vector<EntryChange> changes, std::size_t done);

  // The entries the changes in force leave on the empty board.
  EntrySlots entries() const;

  friend bool operator==(const EntryHistory&, const EntryHistory&) = default;

 private:
  void fold();

  std::vector<EntryChange> changes_;
  std::size_t done_ = 0;
};

}  // namespace crossnumber
