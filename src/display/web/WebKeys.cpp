// The browser keyboard as the keys of a PC: characters in code page 437, the cursor block and the
// function keys but F5 as the byte 0 and a scan code, the keypad by the program's NumLock bit.
#include "WebKeys.h"

#include <iterator>
#include <optional>
#include <utility>

#include "../Cp437.h"

namespace {

std::string twoByte(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

struct KeypadKey {
  std::string_view code;
  char digit;    // with NumLock on
  int scanCode;  // with NumLock off; 0 gives nothing
};

constexpr KeypadKey keypadKeys[] = {
    {"Numpad8", '8', 72}, {"Numpad2", '2', 80}, {"Numpad4", '4', 75},       {"Numpad6", '6', 77},
    {"Numpad7", '7', 71}, {"Numpad1", '1', 79}, {"Numpad9", '9', 73},       {"Numpad3", '3', 81},
    {"Numpad0", '0', 82}, {"Numpad5", '5', 0},  {"NumpadDecimal", '.', 83},
};

// Keypad keys whose character does not depend on the lock state.
constexpr std::pair<std::string_view, char> keypadCharacters[] = {
    {"NumpadDivide", '/'}, {"NumpadMultiply", '*'}, {"NumpadSubtract", '-'}, {"NumpadAdd", '+'}, {"NumpadEnter", '\r'},
};

constexpr std::pair<std::string_view, int> cursorBlock[] = {
    {"ArrowUp", 72}, {"ArrowDown", 80}, {"ArrowLeft", 75}, {"ArrowRight", 77}, {"Home", 71},
    {"End", 79},     {"PageUp", 73},    {"PageDown", 81},  {"Insert", 82},     {"Delete", 83},
};

// F5 is left out: in a browser it reloads the page, which a player expects to keep working.
constexpr std::pair<std::string_view, int> functionKeys[] = {
    {"F1", 59}, {"F2", 60}, {"F3", 61}, {"F4", 62}, {"F6", 64}, {"F7", 65}, {"F8", 66}, {"F9", 67}, {"F10", 68},
};

// Named by KeyboardEvent.key, which does not change with the layout for these.
constexpr std::pair<std::string_view, char> controlKeys[] = {
    {"Enter", '\r'},
    {"Escape", 27},
    {"Backspace", 8},
    {"Tab", 9},
};

constexpr std::pair<std::string_view, uint8_t> lockKeys[] = {
    {"NumLock", numLockBit},
    {"CapsLock", capsLockBit},
    {"ScrollLock", scrollLockBit},
};

// The one character of `text`, or nothing when it holds more (named keys such as "Shift") or is not
// well-formed UTF-8.
std::optional<char32_t> singleCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  auto c = static_cast<unsigned char>(text[0]);
  size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || text.size() != length) return std::nullopt;
  char32_t code = length == 1 ? c : c & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  return code;
}

template <typename Table>
auto find(const Table& table, std::string_view name) -> decltype(&*std::begin(table)) {
  for (const auto& entry : table)
    if (entry.first == name) return &entry;
  return nullptr;
}

WebKey bytesKey(std::string bytes) {
  WebKey key;
  key.kind = WebKey::Kind::bytes;
  key.bytes = std::move(bytes);
  return key;
}

}  // namespace

WebKey translateKeyDown(std::string_view code, std::string_view key, KeyModifiers modifiers) {
  if (auto lock = find(lockKeys, code)) {
    WebKey result;
    result.kind = WebKey::Kind::lock;
    result.lockBit = lock->second;
    return result;
  }
  // Ctrl+Alt is how some systems report AltGr, which types characters; every other combination with
  // Ctrl, Alt or Meta is left to the browser (its shortcuts keep working).
  bool altGraph = modifiers.ctrl && modifiers.alt && !modifiers.meta;
  bool shortcut = modifiers.ctrl || modifiers.alt || modifiers.meta;
  if (shortcut && !altGraph) return {};

  if (!shortcut) {
    for (size_t i = 0; i < std::size(keypadKeys); ++i) {
      if (keypadKeys[i].code != code) continue;
      WebKey result;
      result.kind = WebKey::Kind::keypad;
      result.keypad = static_cast<int>(i);
      return result;
    }
    if (auto entry = find(keypadCharacters, code)) return bytesKey(std::string(1, entry->second));
    if (auto entry = find(cursorBlock, code)) return bytesKey(twoByte(entry->second));
    if (auto entry = find(functionKeys, code)) return bytesKey(twoByte(entry->second));
    if (auto entry = find(controlKeys, key)) return bytesKey(std::string(1, entry->second));
  }
  if (auto character = singleCharacter(key))
    if (auto byte = unicodeToCp437(*character)) return bytesKey(std::string(1, static_cast<char>(*byte)));
  return {};
}

std::string keypadBytes(int keypad, uint8_t shiftFlags) {
  if (keypad < 0 || keypad >= static_cast<int>(std::size(keypadKeys))) return "";
  const KeypadKey& entry = keypadKeys[keypad];
  if (shiftFlags & numLockBit) return std::string(1, entry.digit);
  return entry.scanCode != 0 ? twoByte(entry.scanCode) : "";
}
