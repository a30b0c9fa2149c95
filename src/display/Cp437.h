// Code page 437: the Unicode character of every byte, and the way back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace crossnumber {

extern const std::array<char32_t, 256> cp437ToUnicode;

// The byte for a Unicode character, if code page 437 has one (U+0000 has none: it is not typed).
std::optional<uint8_t> unicodeToCp437(char32_t character);

// The UTF-8 form of a byte's character.
std::string cp437ToUtf8(uint8_t byte);

}  // namespace crossnumber
