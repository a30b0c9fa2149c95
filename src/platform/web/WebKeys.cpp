// The browser's key names mapped onto the PC keyboard: the physical keys by KeyboardEvent.code, the
// control keys by KeyboardEvent.key, every other key by the character it types.
#include "WebKeys.h"

#include <array>
#include <utility>

namespace crossnumber {

namespace {

// By KeyboardEvent.code: the keypad (whatever the host's NumLock made of it), the cursor block and the
// function keys but F5.
constexpr std::array<std::pair<std::string_view, PcKey>, 35> physicalKeys = {{
    {"Numpad0", PcKey::pad0},
    {"Numpad1", PcKey::pad1},
    {"Numpad2", PcKey::pad2},
    {"Numpad3", PcKey::pad3},
    {"Numpad4", PcKey::pad4},
    {"Numpad5", PcKey::pad5},
    {"Numpad6", PcKey::pad6},
    {"Numpad7", PcKey::pad7},
    {"Numpad8", PcKey::pad8},
    {"Numpad9", PcKey::pad9},
    {"NumpadDecimal", PcKey::padDecimal},
    {"NumpadDivide", PcKey::padDivide},
    {"NumpadMultiply", PcKey::padMultiply},
    {"NumpadSubtract", PcKey::padMinus},
    {"NumpadAdd", PcKey::padPlus},
    {"NumpadEnter", PcKey::padEnter},
    {"ArrowUp", PcKey::up},
    {"ArrowDown", PcKey::down},
    {"ArrowLeft", PcKey::left},
    {"ArrowRight", PcKey::right},
    {"Home", PcKey::home},
    {"End", PcKey::end},
    {"PageUp", PcKey::pageUp},
    {"PageDown", PcKey::pageDown},
    {"Insert", PcKey::insert},
    {"Delete", PcKey::del},
    {"F1", PcKey::f1},
    {"F2", PcKey::f2},
    {"F3", PcKey::f3},
    {"F4", PcKey::f4},
    // F5 is left out: the browser keeps it to reload the page.
    {"F6", PcKey::f6},
    {"F7", PcKey::f7},
    {"F8", PcKey::f8},
    {"F9", PcKey::f9},
    {"F10", PcKey::f10},
}};

// By KeyboardEvent.key, which does not change with the layout for these.
constexpr std::array<std::pair<std::string_view, PcKey>, 4> controlKeys = {{
    {"Enter", PcKey::enter},
    {"Escape", PcKey::escape},
    {"Backspace", PcKey::backspace},
    {"Tab", PcKey::tab},
}};

constexpr std::array<std::pair<std::string_view, uint8_t>, 3> lockKeys = {{
    {"NumLock", numLockBit},
    {"CapsLock", capsLockBit},
    {"ScrollLock", scrollLockBit},
}};

template <typename Table>
auto find(const Table& table, std::string_view name) -> const typename Table::value_type* {
  for (const auto& entry : table)
    if (entry.first == name) return &entry;
  return nullptr;
}

// The keys the game reads among the named ones: the four cursor keys and the keypad, which gives
// cursor keys or digits by NumLock (its Enter is the browser's, as the other Enter is).
bool readByTheGame(PcKey key) {
  switch (key) {
    case PcKey::up:
    case PcKey::down:
    case PcKey::left:
    case PcKey::right:
    case PcKey::pad0:
    case PcKey::pad1:
    case PcKey::pad2:
    case PcKey::pad3:
    case PcKey::pad4:
    case PcKey::pad5:
    case PcKey::pad6:
    case PcKey::pad7:
    case PcKey::pad8:
    case PcKey::pad9:
    case PcKey::padDecimal:
    case PcKey::padDivide:
    case PcKey::padMultiply:
    case PcKey::padMinus:
    case PcKey::padPlus:
      return true;
    default:
      return false;
  }
}

WebKey namedKey(PcKey pcKey) {
  WebKey key;
  key.kind = WebKey::Kind::named;
  key.key = pcKey;
  key.keptFromBrowser = readByTheGame(pcKey);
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
    if (auto entry = find(physicalKeys, code)) return namedKey(entry->second);
    if (auto entry = find(controlKeys, key)) return namedKey(entry->second);
  }
  if (auto byte = singleCp437Character(key)) {
    WebKey result;
    result.kind = WebKey::Kind::bytes;
    result.bytes = std::string(1, static_cast<char>(*byte));
    result.keptFromBrowser = true;
    return result;
  }
  return {};
}

}  // namespace crossnumber
