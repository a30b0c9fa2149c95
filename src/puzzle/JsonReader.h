// A small, strict reader of JSON for the records the game keeps: objects, arrays, strings, whole
// numbers, true, false and null. Fractions, exponents and nesting deeper than a record needs are turned
// down, so that a damaged or hostile file costs little.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crossnumber {

struct JsonMember;

struct JsonValue {
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  bool boolean = false;
  int64_t number = 0;
  std::string text;
  std::vector<JsonValue> items;     // an array's
  std::vector<JsonMember> members;  // an object's, in the order written

  // The member of that name, if this is an object that has it (the first, should it repeat).
  const JsonValue* member(std::string_view name) const;
  bool isNull() const { return kind == Kind::null; }
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

// Inputs larger than this are not read at all.
inline constexpr std::size_t jsonReadLimit = 64 * 1024;

struct JsonReading {
  std::optional<JsonValue> value;
  std::string error;  // why there is no value: "not JSON at byte 12", "too large"
};

JsonReading readJson(std::string_view text);

}  // namespace crossnumber
