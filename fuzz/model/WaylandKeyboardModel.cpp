// The Wayland keyboard model: its symbol table, the keymaps' text and the keyboard's rules.
#include "WaylandKeyboardModel.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace crossnumber::model {

namespace {

// A symbol the keymaps use: its XKB name, the code page 437 text it types and the text of its capital
// (empty: it types nothing; XKB's text of it may still be a control character, which types nothing too),
// the PC key it is when it is one of the keys a layout may move, and whether it is one of the Enter keys
// that Alt turns into the fullscreen toggle.
struct Symbol {
  const char* name;
  std::string_view text, capitalText;
  std::optional<PcKey> control;
  bool enter = false;
  bool ascii = true;  // its text is one ASCII character, which Control may turn into a control character
};

// "\x82" is e acute in code page 437, "\x90" E acute, "\xE0" alpha, "\x9C" the pound sign; the capital
// alpha, the euro sign and Cyrillic have no place in it.
const std::array<Symbol, 25> symbols = {{
    {"a", "a", "A", {}},
    {"z", "z", "Z", {}},
    {"q", "q", "Q", {}},
    {"A", "A", "A", {}},
    {"1", "1", "1", {}},
    {"9", "9", "9", {}},
    {"exclam", "!", "!", {}},
    {"space", " ", " ", {}},
    {"slash", "/", "/", {}},
    {"eacute", "\x82", "\x90", {}, false, false},
    {"Eacute", "\x90", "\x90", {}, false, false},
    {"Greek_alpha", "\xE0", "", {}, false, false},
    {"sterling", "\x9C", "\x9C", {}, false, false},
    {"EuroSign", "", "", {}, false, false},
    {"Cyrillic_a", "", "", {}, false, false},
    {"KP_1", "1", "1", {}},
    {"Return", "", "", PcKey::enter, true},
    {"KP_Enter", "", "", {}, true},
    {"Escape", "", "", PcKey::escape},
    {"BackSpace", "", "", PcKey::backspace},
    {"Tab", "", "", PcKey::tab},
    {"ISO_Left_Tab", "", "", PcKey::tab},
    {"Shift_L", "", "", {}},
    {"F11", "", "", {}},
    {"Up", "", "", {}},
}};

// The keys named by where they are, whatever the keymap.
struct PlacedKey {
  uint32_t code;
  PcKey key;
};
constexpr std::array<PlacedKey, 36> placedKeys = {{
    {KEY_KP0, PcKey::pad0},
    {KEY_KP1, PcKey::pad1},
    {KEY_KP2, PcKey::pad2},
    {KEY_KP3, PcKey::pad3},
    {KEY_KP4, PcKey::pad4},
    {KEY_KP5, PcKey::pad5},
    {KEY_KP6, PcKey::pad6},
    {KEY_KP7, PcKey::pad7},
    {KEY_KP8, PcKey::pad8},
    {KEY_KP9, PcKey::pad9},
    {KEY_KPDOT, PcKey::padDecimal},
    {KEY_KPSLASH, PcKey::padDivide},
    {KEY_KPASTERISK, PcKey::padMultiply},
    {KEY_KPMINUS, PcKey::padMinus},
    {KEY_KPPLUS, PcKey::padPlus},
    {KEY_KPENTER, PcKey::padEnter},
    {KEY_UP, PcKey::up},
    {KEY_DOWN, PcKey::down},
    {KEY_LEFT, PcKey::left},
    {KEY_RIGHT, PcKey::right},
    {KEY_HOME, PcKey::home},
    {KEY_END, PcKey::end},
    {KEY_PAGEUP, PcKey::pageUp},
    {KEY_PAGEDOWN, PcKey::pageDown},
    {KEY_INSERT, PcKey::insert},
    {KEY_DELETE, PcKey::del},
    {KEY_F1, PcKey::f1},
    {KEY_F2, PcKey::f2},
    {KEY_F3, PcKey::f3},
    {KEY_F4, PcKey::f4},
    {KEY_F5, PcKey::f5},
    {KEY_F6, PcKey::f6},
    {KEY_F7, PcKey::f7},
    {KEY_F8, PcKey::f8},
    {KEY_F9, PcKey::f9},
    {KEY_F10, PcKey::f10},
}};

// The shift-flag bits of the lock keys: Scroll Lock, NumLock, Caps Lock.
uint8_t lockBitAt(uint32_t code) {
  switch (code) {
    case KEY_SCROLLLOCK:
      return 0x10;
    case KEY_NUMLOCK:
      return 0x20;
    case KEY_CAPSLOCK:
      return 0x40;
    default:
      return 0;
  }
}

// The eight real modifiers' bits in a keymap without virtual ones.
constexpr uint32_t shiftBit = 1, lockBit = 2, controlBit = 4, altBit = 8, numBit = 16;

const char* typeName(KeyType type) {
  switch (type) {
    case KeyType::twoLevel:
      return "TWO_LEVEL";
    case KeyType::alphabetic:
      return "ALPHABETIC";
    case KeyType::oneLevel:
      break;
  }
  return "ONE_LEVEL";
}

// The level the active modifiers choose: Shift the second of both two-level types, Caps Lock that of an
// alphabetic key, both together the first again.
int levelFor(KeyType type, uint32_t mods) {
  switch (type) {
    case KeyType::oneLevel:
      return 0;
    case KeyType::twoLevel:
      return (mods & shiftBit) ? 1 : 0;
    case KeyType::alphabetic: {
      const uint32_t chosen = mods & (shiftBit | lockBit);
      return chosen == shiftBit || chosen == lockBit ? 1 : 0;
    }
  }
  return 0;
}

// Caps Lock capitalises a key whose type does not take it for a level.
bool capitalised(KeyType type, uint32_t mods) { return (mods & lockBit) && type != KeyType::alphabetic; }

// Whether Control turns this ASCII character into a control character (which types nothing).
bool controlTurnsIntoControlCharacter(char c) {
  return (c >= '@' && c <= '~') || c == ' ' || c == '/' || (c >= '2' && c <= '8');
}

ModelAction only(ModelAction::Kind kind, bool repeat) {
  ModelAction action;
  action.kind = kind;
  action.repeat = repeat;
  return action;
}

}  // namespace

int symbolCount() { return static_cast<int>(symbols.size()); }

std::string keymapText(const ModelKeymap& keymap) {
  std::string text = "xkb_keymap {\n  xkb_keycodes \"fuzz\" {\n    minimum = 8;\n    maximum = 255;\n";
  for (const auto& [code, key] : keymap.keys)
    text += "    <K" + std::to_string(code + 8) + "> = " + std::to_string(code + 8) + ";\n";
  text += R"(  };
  xkb_types "fuzz" {
    type "ONE_LEVEL" { modifiers = none; level_name[Level1] = "Any"; };
    type "TWO_LEVEL" { modifiers = Shift; map[Shift] = Level2; level_name[Level1] = "Base"; level_name[Level2] = "Shift"; };
    type "ALPHABETIC" { modifiers = Shift+Lock; map[Shift] = Level2; map[Lock] = Level2; level_name[Level1] = "Base"; level_name[Level2] = "Caps"; };
  };
  xkb_compatibility "fuzz" { };
  xkb_symbols "fuzz" {
)";
  for (const auto& [code, key] : keymap.keys) {
    text += "    key <K" + std::to_string(code + 8) + "> { type = \"" + typeName(key.type) + "\"";
    if (key.repeats) text += *key.repeats ? ", repeat = True" : ", repeat = False";
    for (std::size_t layout = 0; layout < key.symbols.size(); ++layout) {
      text += ", symbols[Group" + std::to_string(layout + 1) + "] = [ ";
      for (std::size_t level = 0; level < key.symbols[layout].size(); ++level)
        text += std::string(level ? ", " : "") + symbols.at(key.symbols[layout][level]).name;
      text += " ]";
    }
    text += " };\n";
  }
  text += "  };\n};\n";
  return text;
}

void WaylandKeyboardModel::setKeymap(bool sent, bool compiles, const ModelKeymap* keymap) {
  compiled_ = false;
  keymap_.reset();
  repeating_.reset();
  pending_ = sent;
  pendingKeymap_.reset();
  if (keymap) pendingKeymap_ = *keymap;
  pendingCompiles_ = compiles;
}

void WaylandKeyboardModel::compile() {
  if (!pending_) return;
  pending_ = false;
  if (!pendingCompiles_) return;
  compiled_ = true;
  keymap_ = pendingKeymap_;
  if (!keymap_) blind_ = true;
  // The modifiers told last hold for the new keymap, whenever they came.
  if (lastModifiers_) applyModifiers();
}

void WaylandKeyboardModel::prepare() { compile(); }

void WaylandKeyboardModel::applyModifiers() {
  applied_ = *lastModifiers_;
  // The host's lock states are told through the keymap's modifiers, once per focus.
  uint8_t on = 0;
  if (applied_.locked & numBit) on |= 0x20;
  if (applied_.locked & lockBit) on |= 0x40;
  if (focused_ && !hostLocksTaken_) hostLocks_ = on;
}

void WaylandKeyboardModel::modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
  lastModifiers_ = Modifiers{depressed, latched, locked, group};
  if (compiled_ && !pending_) applyModifiers();
}

void WaylandKeyboardModel::enter() {
  focused_ = true;
  repeating_.reset();
  // Lock states told in an earlier focus and never taken are forgotten: only those told since count.
  hostLocks_.reset();
  hostLocksTaken_ = false;
}

void WaylandKeyboardModel::leave() {
  focused_ = false;
  repeating_.reset();
}

uint32_t WaylandKeyboardModel::effectiveMods() const {
  return (applied_.depressed | applied_.latched | applied_.locked) & 0xFF;
}

bool WaylandKeyboardModel::keyRepeats(uint32_t code) const {
  if (!keymap_) return false;
  auto key = keymap_->keys.find(code);
  return key != keymap_->keys.end() && key->second.repeats.value_or(true);
}

ModelOutcome WaylandKeyboardModel::outcomeFor(uint32_t code, bool repeat) const {
  ModelOutcome outcome;
  const ModelKey* key = nullptr;
  if (keymap_)
    if (auto found = keymap_->keys.find(code); found != keymap_->keys.end()) key = &found->second;
  const uint32_t mods = effectiveMods();
  const Symbol* symbol = nullptr;
  int level = 0;
  if (key) {
    // The layout goes round the keymap's layouts, backwards from a negative one.
    const auto layouts = static_cast<int64_t>(keymap_->layouts);
    const int64_t layout = ((static_cast<int32_t>(applied_.group) % layouts) + layouts) % layouts;
    level = levelFor(key->type, mods);
    symbol = &symbols.at(key->symbols.at(static_cast<std::size_t>(layout)).at(static_cast<std::size_t>(level)));
  }
  if (code == KEY_F11 || (symbol && symbol->enter && (mods & altBit))) {
    if (!repeat) outcome.actions.push_back(only(ModelAction::Kind::fullscreen, false));
    return outcome;
  }
  if (uint8_t bit = lockBitAt(code)) {
    ModelAction action = only(ModelAction::Kind::lockKey, repeat);
    action.lockBit = bit;
    outcome.actions.push_back(action);
    return outcome;
  }
  for (const PlacedKey& placed : placedKeys)
    if (placed.code == code) {
      ModelAction action = only(ModelAction::Kind::pcKey, repeat);
      action.key = placed.key;
      outcome.actions.push_back(action);
      return outcome;
    }
  if (!symbol) return outcome;
  if (symbol->control) {
    ModelAction action = only(ModelAction::Kind::pcKey, repeat);
    action.key = *symbol->control;
    outcome.actions.push_back(action);
    return outcome;
  }
  const bool capital = capitalised(key->type, mods);
  if (mods & controlBit) {
    // Any layout's symbol at this level may be the one typed, capitalised or not.
    outcome.control = true;
    for (const auto& layoutSymbols : key->symbols) {
      const Symbol& other = symbols.at(layoutSymbols.at(static_cast<std::size_t>(level)));
      for (std::string_view text : {other.text, other.capitalText})
        if (!text.empty() && !(other.ascii && controlTurnsIntoControlCharacter(text[0])))
          outcome.controlTexts.emplace_back(text);
    }
    return outcome;
  }
  const std::string_view text = capital ? symbol->capitalText : symbol->text;
  if (text.empty()) return outcome;
  ModelAction action = only(ModelAction::Kind::text, repeat);
  action.text = text;
  outcome.actions.push_back(action);
  return outcome;
}

ModelOutcome WaylandKeyboardModel::key(uint32_t code, bool pressed, double now) {
  compile();
  if (!pressed) {
    if (repeating_ == code) repeating_.reset();
    return {};
  }
  if (!focused_) return {};
  ModelOutcome outcome = outcomeFor(code, false);
  // A key repeats when its keymap lets it and it gave something other than the fullscreen toggle; under
  // Control the model cannot say whether it gave anything, nor then whether it repeats.
  repeating_.reset();
  if (outcome.control) {
    undecided_ = code;
    undecidedAt_ = now;
    return outcome;
  }
  const bool gave = !outcome.actions.empty() && outcome.actions.front().kind != ModelAction::Kind::fullscreen;
  if (keyRepeats(code) && rate_ > 0 && gave) {
    repeating_ = code;
    nextRepeat_ = now + delay_;
  }
  return outcome;
}

void WaylandKeyboardModel::controlKeyGave(bool gave) {
  if (!undecided_) return;
  if (gave && keyRepeats(*undecided_) && rate_ > 0) {
    repeating_ = undecided_;
    nextRepeat_ = undecidedAt_ + delay_;
  }
  undecided_.reset();
}

void WaylandKeyboardModel::repeatInfo(int32_t rate, int32_t delay) {
  rate_ = std::max(0, rate);
  delay_ = std::max(0, delay);
  if (rate_ == 0) repeating_.reset();
}

double WaylandKeyboardModel::nextRepeat() const {
  return repeating_ && focused_ ? nextRepeat_ : std::numeric_limits<double>::infinity();
}

ModelOutcome WaylandKeyboardModel::repeatsDue(double now) {
  if (!repeating_ || !focused_ || now < nextRepeat_) return {};
  // One repeat per call, however late: a machine that slept gives no burst.
  nextRepeat_ = std::max(nextRepeat_ + 1000.0 / rate_, now);
  return outcomeFor(*repeating_, true);
}

std::optional<uint8_t> WaylandKeyboardModel::takeHostLocks() {
  std::optional<uint8_t> locks = hostLocks_;
  if (locks) hostLocksTaken_ = true;
  hostLocks_.reset();
  return locks;
}

}  // namespace crossnumber::model
