// Reads the characters and numbers of a turtle macro string: blanks are skipped, letters come back
// upper-cased, numbers are decimal with an optional sign and saturate instead of overflowing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace crossnumber {

class MacroReader {
 public:
  // Numbers beyond this magnitude are taken as it; large enough that every range check still fails.
  static constexpr int64_t numberLimit = 1'000'000'000;

  explicit MacroReader(std::string_view text) : text_(text) {}

  // True when only blanks are left.
  bool atEnd();
  // The next non-blank character, upper-cased, without consuming it; 0 at the end.
  char peek();
  // Consumes the character peek() returned.
  void skip() { ++position_; }
  // A number at the read position, if there is one; consumes it.
  std::optional<int64_t> number();
  // Consumes a comma if one comes next.
  bool comma();

 private:
  void skipBlanks();

  std::string_view text_;
  size_t position_ = 0;
};

}  // namespace crossnumber
