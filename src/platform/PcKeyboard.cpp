// The PC keyboard shared by the backends: what each named key gives, the type-ahead buffer and the
// conversion of typed text.
#include "PcKeyboard.h"

#include <array>
#include <utility>

#include "display/Cp437.h"

namespace crossnumber {

namespace {

// With NumLock on a keypad key is its digit; off, the cursor key printed on it (keypad 5 has none).
struct PadKey {
  PcKey key;
  char digit;
  std::optional<ScanCode> cursor;
};

constexpr std::array<PadKey, 11> padKeys = {{
    {PcKey::pad0, '0', ScanCode::insert},
    {PcKey::pad1, '1', ScanCode::end},
    {PcKey::pad2, '2', ScanCode::down},
    {PcKey::pad3, '3', ScanCode::pageDown},
    {PcKey::pad4, '4', ScanCode::left},
    {PcKey::pad5, '5', std::nullopt},
    {PcKey::pad6, '6', ScanCode::right},
    {PcKey::pad7, '7', ScanCode::home},
    {PcKey::pad8, '8', ScanCode::up},
    {PcKey::pad9, '9', ScanCode::pageUp},
    {PcKey::padDecimal, '.', ScanCode::del},
}};

constexpr std::array<std::pair<PcKey, ScanCode>, 10> cursorBlock = {{
    {PcKey::up, ScanCode::up},
    {PcKey::down, ScanCode::down},
    {PcKey::left, ScanCode::left},
    {PcKey::right, ScanCode::right},
    {PcKey::home, ScanCode::home},
    {PcKey::end, ScanCode::end},
    {PcKey::pageUp, ScanCode::pageUp},
    {PcKey::pageDown, ScanCode::pageDown},
    {PcKey::insert, ScanCode::insert},
    {PcKey::del, ScanCode::del},
}};

// Keys with one character whatever the lock state.
constexpr std::array<std::pair<PcKey, char>, 9> characterKeys = {{
    {PcKey::enter, '\r'},
    {PcKey::escape, 27},
    {PcKey::backspace, 8},
    {PcKey::tab, 9},
    {PcKey::padDivide, '/'},
    {PcKey::padMultiply, '*'},
    {PcKey::padMinus, '-'},
    {PcKey::padPlus, '+'},
    {PcKey::padEnter, '\r'},
}};

bool isFunctionKey(PcKey key) { return key >= PcKey::f1 && key <= PcKey::f10; }

// Decodes the next UTF-8 character of `text` and moves past it; a malformed sequence gives U+FFFD and
// moves past its first byte only.
char32_t nextUtf8Character(std::string_view& text) {
  constexpr char32_t invalid = 0xFFFD;
  auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  int more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0) return invalid;
  if (more == 0) return lead;
  if (text.size() < static_cast<std::size_t>(more)) return invalid;
  char32_t code = lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return invalid;
    code = (code << 6) | (next & 0x3F);
  }
  // An over-long form would let a second spelling of a character through; surrogates are no characters.
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < smallest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return invalid;
  text.remove_prefix(static_cast<std::size_t>(more));
  return code;
}

}  // namespace

PcKey functionKey(int number) { return static_cast<PcKey>(static_cast<int>(PcKey::f1) + number - 1); }

std::string pcKeyBytes(PcKey key, uint8_t shiftFlags) {
  for (const PadKey& pad : padKeys) {
    if (pad.key != key) continue;
    if (shiftFlags & numLockBit) return std::string(1, pad.digit);
    return pad.cursor ? twoByteKey(*pad.cursor) : "";
  }
  for (const auto& [named, code] : cursorBlock)
    if (named == key) return twoByteKey(code);
  for (const auto& [named, character] : characterKeys)
    if (named == key) return std::string(1, character);
  if (isFunctionKey(key))
    return twoByteKey(
        static_cast<ScanCode>(static_cast<int>(ScanCode::f1) + static_cast<int>(key) - static_cast<int>(PcKey::f1)));
  return "";
}

bool TypeAheadBuffer::push(std::string bytes) {
  if (keys_.size() >= capacity) return false;
  keys_.push_back({std::move(bytes), std::nullopt});
  return true;
}

bool TypeAheadBuffer::push(PcKey key) {
  if (keys_.size() >= capacity) return false;
  keys_.push_back({{}, key});
  return true;
}

bool TypeAheadBuffer::push(GamePixel press) { return push(pointerPressKey(press)); }

std::string TypeAheadBuffer::take(uint8_t shiftFlags) {
  while (!keys_.empty()) {
    Waiting next = std::move(keys_.front());
    keys_.pop_front();
    std::string bytes = next.key ? pcKeyBytes(*next.key, shiftFlags) : std::move(next.bytes);
    if (!bytes.empty()) return bytes;
  }
  return "";
}

namespace {
bool controlLetters = false;
}  // namespace

void passControlLetters(bool pass) { controlLetters = pass; }
bool controlLettersPassed() { return controlLetters; }

std::string cp437FromUtf8(std::string_view text) {
  std::string bytes;
  while (!text.empty())
    if (auto byte = unicodeToCp437(nextUtf8Character(text))) bytes.push_back(static_cast<char>(*byte));
  return bytes;
}

std::optional<uint8_t> singleCp437Character(std::string_view text) {
  if (text.empty()) return std::nullopt;
  char32_t character = nextUtf8Character(text);
  if (!text.empty()) return std::nullopt;
  return unicodeToCp437(character);
}

}  // namespace crossnumber
