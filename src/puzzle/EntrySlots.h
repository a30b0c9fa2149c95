// The player's entries: 13 strings, slot k (1-12) for hidden cell k; slot 0 is never used.
#pragma once

#include <array>
#include <string>

namespace crossnumber {

class EntrySlots {
 public:
  // Every slot starts as the empty string.
  EntrySlots() = default;

  const std::string& get(int slot) const { return slots_.at(slot); }
  void set(int slot, std::string value) { slots_.at(slot) = std::move(value); }

 private:
  std::array<std::string, 13> slots_;
};

}  // namespace crossnumber
