/*
 * Splits macro text into commands, signed numbers and commas for drawMacro, all sharing one
 * position that moves forward past blanks, so calls must follow the order of the text.
 */
#include "MacroReader.h"

namespace crossnumber {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void MacroReader::skipBlanks() {
  while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t')) ++position_;
}

bool MacroReader::atEnd() {
  skipBlanks();
  return position_ >= text_.size();
}

char MacroReader::peek() {
  if (atEnd()) return 0;
  char c = text_[position_];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::optional<int64_t> MacroReader::number() {
  skipBlanks();
  // Reads ahead on a copy, so a failed read passes only blanks: in "-U" the sign is still next.
  size_t at = position_;
  bool negative = false;
  if (at < text_.size() && (text_[at] == '-' || text_[at] == '+')) {
    negative = text_[at] == '-';
    ++at;
  }
  // A sign without digits is not a number; it is left for the caller to reject as a command.
  if (at >= text_.size() || !isDigit(text_[at])) return std::nullopt;
  int64_t value = 0;
  while (at < text_.size() && isDigit(text_[at])) {
    value = value * 10 + (text_[at] - '0');
    // Holding the value at each digit keeps long runs bounded, while their remaining digits are
    // still consumed.
    if (value > numberLimit) value = numberLimit;
    ++at;
  }
  position_ = at;
  return negative ? -value : value;
}

bool MacroReader::comma() {
  skipBlanks();
  if (position_ < text_.size() && text_[position_] == ',') {
    ++position_;
    return true;
  }
  return false;
}

}  // namespace crossnumber
