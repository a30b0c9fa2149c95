// Parser for the key-script notation.
#include "KeyScript.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

// Built from a character list, because a string made from a literal would end at the leading zero;
// twoByte(72) is the two bytes 0 and 72.
std::string twoByte(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

std::string namedKey(std::string_view name) {
  static const std::array<std::pair<std::string_view, int>, 15> scanCodes = {{
      {"up", 72},
      {"down", 80},
      {"left", 75},
      {"right", 77},
      {"home", 71},
      {"end", 79},
      {"pgup", 73},
      {"pgdn", 81},
      {"ins", 82},
      {"del", 83},
      {"kp8", 72},
      {"kp2", 80},
      {"kp4", 75},
      {"kp6", 77},
      {"kp7", 71},
  }};
  for (const auto& [keyName, code] : scanCodes)
    if (name == keyName) return twoByte(code);
  if (name == "kp1") return twoByte(79);
  if (name == "kp9") return twoByte(73);
  if (name == "kp3") return twoByte(81);
  if (name == "kp0") return twoByte(82);
  if (name == "kpdot") return twoByte(83);
  if (name == "enter") return "\r";
  if (name == "esc") return "\x1b";
  if (name == "bksp") return "\b";
  if (name == "tab") return "\t";
  // These three characters have a meaning of their own in a script, so a literal one has to be
  // named in braces.
  if (name == "tilde") return "~";
  if (name == "bar") return "|";
  if (name == "lbrace") return "{";
  // The length limit keeps the number to two digits. f10 gives scan code 68, while f0 or f11 falls
  // through to the raw-byte loop, which rejects the letter.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
      name.find_first_not_of("0123456789", 1) == std::string_view::npos) {
    int n = std::atoi(std::string(name.substr(1)).c_str());
    if (n >= 1 && n <= 10) return twoByte(58 + n);
  }
  if (name.empty()) throw KeyScriptError("empty key name {}");
  // Raw bytes: {0:104} or {65}.
  std::string bytes;
  std::string_view rest = name;
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view part = rest.substr(0, colon);
    // At most three digits means the conversion cannot overflow, leaving only 256 to 999 to be
    // refused below.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos)
      throw KeyScriptError("unknown key name {" + std::string(name) + "}");
    int value = std::atoi(std::string(part).c_str());
    if (value > 255) throw KeyScriptError("byte out of range in {" + std::string(name) + "}");
    bytes.push_back(static_cast<char>(value));
    if (colon == std::string_view::npos) break;
    rest = rest.substr(colon + 1);
    // Without this check the loop would simply end, and {65:} would pass as {65}.
    if (rest.empty()) throw KeyScriptError("missing byte after ':' in {" + std::string(name) + "}");
  }
  return bytes;
}

}  // namespace

// Entries keep script order: a~{up}|x| yields key a, an idle poll, key bytes 0 and 72, then marker
// x. Any error throws, so no partial list is returned.
std::vector<ScriptEntry> parseKeyScript(std::string_view script) {
  std::vector<ScriptEntry> entries;
  for (size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '~') {
      entries.push_back({ScriptEntry::Kind::idlePoll, ""});
    } else if (c == '|' || c == '{') {
      char close = c == '|' ? '|' : '}';
      // The search starts past the opener because a marker's two bars are the same character.
      size_t end = script.find(close, i + 1);
      if (end == std::string_view::npos) throw KeyScriptError(std::string("unclosed ") + c + " in key script");
      std::string_view inner = script.substr(i + 1, end - i - 1);
      if (c == '|')
        entries.push_back({ScriptEntry::Kind::marker, std::string(inner)});
      else
        entries.push_back({ScriptEntry::Kind::key, namedKey(inner)});
      // Leaves i on the closing character; the loop's increment then steps past it.
      i = end;
    } else {
      // Spaces, line breaks and a lone } are keys too.
      entries.push_back({ScriptEntry::Kind::key, std::string(1, c)});
    }
  }
  return entries;
}
