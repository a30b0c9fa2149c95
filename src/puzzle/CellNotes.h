// The player's notes: for each hidden cell the candidate digits written into it, slot k (1-12) for
// hidden cell k like the entry slots. A player aid; a plain run has none.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace crossnumber {

// Bit d for digit d, 1 to 9.
using NoteDigits = uint16_t;
inline constexpr NoteDigits allNoteDigits = 0x3FE;

class CellNotes {
 public:
  NoteDigits get(int slot) const { return slots_.at(static_cast<std::size_t>(slot)); }
  bool has(int slot, int digit) const { return (get(slot) >> digit & 1U) != 0; }
  // Anything outside the digits 1 to 9 is dropped.
  void set(int slot, NoteDigits digits) { slots_.at(static_cast<std::size_t>(slot)) = digits & allNoteDigits; }
  void toggle(int slot, int digit) { set(slot, static_cast<NoteDigits>(get(slot) ^ (1U << digit))); }
  void clear(int slot) { set(slot, 0); }
  bool empty() const {
    for (NoteDigits digits : slots_)
      if (digits != 0) return false;
    return true;
  }
  friend bool operator==(const CellNotes&, const CellNotes&) = default;

 private:
  std::array<NoteDigits, 13> slots_{};
};

// The digits of a set in increasing order.
inline std::vector<int> noteDigitList(NoteDigits digits) {
  std::vector<int> list;
  for (int digit = 1; digit <= 9; ++digit)
    if ((digits >> digit & 1U) != 0) list.push_back(digit);
  return list;
}

}  // namespace crossnumber
