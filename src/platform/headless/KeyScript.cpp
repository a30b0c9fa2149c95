// Parser for the key-script notation.
#include "KeyScript.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "display/FrameRenderer.h"
#include "display/PointerPress.h"
#include "platform/PcKeyboard.h"

namespace crossnumber {

namespace {

// The named keys of the notation. The keypad names give what the keypad gives with NumLock off.
constexpr std::array<std::pair<std::string_view, PcKey>, 24> namedKeys = {{
    {"up", PcKey::up},       {"down", PcKey::down},  {"left", PcKey::left},      {"right", PcKey::right},
    {"home", PcKey::home},   {"end", PcKey::end},    {"pgup", PcKey::pageUp},    {"pgdn", PcKey::pageDown},
    {"ins", PcKey::insert},  {"del", PcKey::del},    {"kp0", PcKey::pad0},       {"kp1", PcKey::pad1},
    {"kp2", PcKey::pad2},    {"kp3", PcKey::pad3},   {"kp4", PcKey::pad4},       {"kp6", PcKey::pad6},
    {"kp7", PcKey::pad7},    {"kp8", PcKey::pad8},   {"kp9", PcKey::pad9},       {"kpdot", PcKey::padDecimal},
    {"enter", PcKey::enter}, {"esc", PcKey::escape}, {"bksp", PcKey::backspace}, {"tab", PcKey::tab},
}};

// Characters the notation itself uses.
constexpr std::array<std::pair<std::string_view, char>, 3> notationCharacters = {{
    {"tilde", '~'},
    {"bar", '|'},
    {"lbrace", '{'},
}};

// "click X,Y": a pointer press at a pixel of the picture.
std::optional<std::string> clickKey(std::string_view name) {
  constexpr std::string_view prefix = "click ";
  // An empty optional means the name is no click at all, so namedKey goes on to its other forms.
  // Once the prefix matches, whatever is wrong with the rest throws.
  if (!name.starts_with(prefix)) return std::nullopt;
  std::string_view place = name.substr(prefix.size());
  size_t comma = place.find(',');
  auto number = [&](std::string_view digits) {
    // Digits alone pass, so a sign, a blank after the comma or a second comma is refused. Three
    // digits at most keep atoi within int.
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      throw KeyScriptError("bad pixel in {" + std::string(name) + "}");
    return std::atoi(std::string(digits).c_str());
  };
  // Must come before the split: npos + 1 wraps to 0, and the whole text would then be read as y
  // too.
  if (comma == std::string_view::npos) throw KeyScriptError("missing ',' in {" + std::string(name) + "}");
  GamePixel pixel{number(place.substr(0, comma)), number(place.substr(comma + 1))};
  // No test for negative values is needed, as number() takes no sign.
  if (pixel.x >= frameWidth || pixel.y >= frameHeight)
    throw KeyScriptError("pixel outside the picture in {" + std::string(name) + "}");
  return pointerPressKey(pixel);
}

// Turns the text between the braces into the key's bytes. The forms are tried in turn, raw bytes
// last, so a name that none of them knows ends in that loop's error.
std::string namedKey(std::string_view name) {
  if (auto click = clickKey(name)) return *click;
  for (const auto& [keyName, key] : namedKeys)
    if (name == keyName) return pcKeyBytes(key, 0);
  for (const auto& [keyName, character] : notationCharacters)
    if (name == keyName) return std::string(1, character);
  // f0 or f11 passes this test but not the range below, and falls through to be refused as an
  // unknown name.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
      name.find_first_not_of("0123456789", 1) == std::string_view::npos) {
    int n = std::atoi(std::string(name.substr(1)).c_str());
    if (n >= 1 && n <= 10) return pcKeyBytes(functionKey(n), 0);
  }
  // Without this the loop below would not run and the result would be a key of no bytes.
  if (name.empty()) throw KeyScriptError("empty key name {}");
  // Raw bytes: {0:104} or {65}.
  std::string bytes;
  std::string_view rest = name;
  // {0:104} takes "0", leaves "104", then finds no colon and stops with two bytes, the first of
  // them zero.
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view part = rest.substr(0, colon);
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos)
      throw KeyScriptError("unknown key name {" + std::string(name) + "}");
    int value = std::atoi(std::string(part).c_str());
    if (value > 255) throw KeyScriptError("byte out of range in {" + std::string(name) + "}");
    bytes.push_back(static_cast<char>(value));
    if (colon == std::string_view::npos) break;
    rest = rest.substr(colon + 1);
    // A trailing colon would otherwise end the loop quietly, with {0:} read as {0}.
    if (rest.empty()) throw KeyScriptError("missing byte after ':' in {" + std::string(name) + "}");
  }
  return bytes;
}

}  // namespace

// Reads the script in one pass, an entry at a time. An error throws, so no partial list comes
// back. A '}' with no '{' before it is a plain key.
std::vector<ScriptEntry> parseKeyScript(std::string_view script) {
  std::vector<ScriptEntry> entries;
  for (size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '~') {
      entries.push_back({ScriptEntry::Kind::idlePoll, ""});
    } else if (c == '|' || c == '{') {
      char close = c == '|' ? '|' : '}';
      // The nearest closing character ends the entry, so a marker's name cannot hold a '|'.
      size_t end = script.find(close, i + 1);
      if (end == std::string_view::npos) throw KeyScriptError(std::string("unclosed ") + c + " in key script");
      std::string_view inner = script.substr(i + 1, end - i - 1);
      if (c == '|')
        entries.push_back({ScriptEntry::Kind::marker, std::string(inner)});
      else
        entries.push_back({ScriptEntry::Kind::key, namedKey(inner)});
      // Stops on the closing character, which the loop's ++i then skips; otherwise a marker's
      // second '|' would open another marker.
      i = end;
    } else {
      entries.push_back({ScriptEntry::Kind::key, std::string(1, c)});
    }
  }
  return entries;
}

}  // namespace crossnumber
