// Recursive descent over the bytes, one value at a time; whitespace between tokens as JSON allows it.
#include "puzzle/JsonReader.h"

namespace crossnumber {

namespace {

// The outermost array or object has depth 1, so eight nested containers are read and a ninth
// fails. This bounds the recursion of parse, object and array.
constexpr int depthLimit = 8;
constexpr int numberDigitsLimit = 15;  // well inside int64_t

// One pass over a text it views but does not own. The position only moves forward: a method that
// fails may leave it mid-token and the value half filled, so a failure has to end the whole
// reading.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool document(JsonValue& value) {
    if (!parse(value, 0)) return false;
    skipSpace();
    // Anything but whitespace after the value is a failure: "1 2" stops at byte 2.
    return at_ == text_.size();
  }
  // After a failure this is where reading stopped, which can be one past the offending byte, since
  // string steps over a byte before judging it.
  std::size_t at() const { return at_; }

 private:
  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool word(std::string_view w) {
    // Near the end substr gives a shorter piece, which simply compares unequal. What follows the
    // word is left to the caller: in "truex" the x fails there.
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool parse(JsonValue& value, int depth) {
    skipSpace();
    if (at_ >= text_.size()) return false;
    char c = text_[at_];
    if (c == '{') return object(value, depth + 1);
    if (c == '[') return array(value, depth + 1);
    if (c == '"') {
      value.kind = JsonValue::Kind::string;
      return string(value.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return number(value);
    if (word("true")) {
      value.kind = JsonValue::Kind::boolean;
      value.boolean = true;
      return true;
    }
    if (word("false")) {
      value.kind = JsonValue::Kind::boolean;
      // The flag keeps its default of false, which relies on the caller passing a fresh JsonValue.
      return true;
    }
    if (word("null")) {
      value.kind = JsonValue::Kind::null;
      return true;
    }
    return false;
  }

  bool object(JsonValue& value, int depth) {
    if (depth > depthLimit) return false;
    value.kind = JsonValue::Kind::object;
    ++at_;
    skipSpace();
    if (take('}')) return true;
    // After a comma the loop insists on another name, so {"a":1,} fails at the closing brace.
    for (;;) {
      skipSpace();
      std::string name;
      if (!string(name)) return false;
      skipSpace();
      if (!take(':')) return false;
      JsonValue member;
      // The depth goes on unchanged because parse adds the one for a nested container itself.
      if (!parse(member, depth)) return false;
      value.members.push_back({std::move(name), std::move(member)});
      skipSpace();
      if (take('}')) return true;
      if (!take(',')) return false;
    }
  }

  bool array(JsonValue& value, int depth) {
    if (depth > depthLimit) return false;
    value.kind = JsonValue::Kind::array;
    ++at_;
    skipSpace();
    if (take(']')) return true;
    for (;;) {
      JsonValue item;
      if (!parse(item, depth)) return false;
      value.items.push_back(std::move(item));
      skipSpace();
      if (take(']')) return true;
      if (!take(',')) return false;
    }
  }

  // Whole numbers only: an optional minus, no leading zeros, no fraction or exponent.
  bool number(JsonValue& value) {
    value.kind = JsonValue::Kind::number;
    bool negative = take('-');
    std::size_t first = at_;
    int64_t n = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      // Tested before the digit is added, so a sixteenth digit fails and n never exceeds
      // 999999999999999, which also negates without overflow.
      if (static_cast<int>(at_ - first) >= numberDigitsLimit) return false;
      n = 10 * n + (text_[at_] - '0');
      ++at_;
    }
    std::size_t digits = at_ - first;
    // A lone minus and "01" fail; "0" and "-0" both give 0.
    if (digits == 0 || (digits > 1 && text_[first] == '0')) return false;
    if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) return false;
    value.number = negative ? -n : n;
    return true;
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // A string's bytes as written; \u escapes below U+0080 only, which is all the records write.
  bool string(std::string& out) {
    if (!take('"')) return false;
    while (at_ < text_.size()) {
      // Unsigned, because with a signed char the bytes of UTF-8 text from 0x80 up would be
      // negative and fail the control character test below.
      auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (at_ >= text_.size()) return false;
      char e = text_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          // Checks room for all four digits at once, as the loop reads them without a bounds test.
          if (at_ + 4 > text_.size()) return false;
          int code = 0;
          for (int i = 0; i < 4; ++i) {
            int d = hexDigit(text_[at_++]);
            if (d < 0) return false;
            code = code * 16 + d;
          }
          if (code >= 0x80) return false;
          out += static_cast<char>(code);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

// The pointer leads into this value's own members, so it is good only while they stay unchanged
// and alive.
const JsonValue* JsonValue::member(std::string_view name) const {
  if (kind != Kind::object) return nullptr;
  for (const auto& [key, value] : members)
    if (key == name) return &value;
  return nullptr;
}

JsonReading readJson(std::string_view text) {
  JsonReading reading;
  if (text.size() > jsonReadLimit) {
    reading.error = "too large";
    return reading;
  }
  Reader reader(text);
  JsonValue value;
  if (!reader.document(value)) {
    reading.error = "not JSON at byte " + std::to_string(reader.at());
    return reading;
  }
  // Reached only once the whole text has parsed, so a half-filled value never gets out.
  reading.value = std::move(value);
  return reading;
}

}  // namespace crossnumber
