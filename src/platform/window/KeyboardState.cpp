// The keyboard state machine, on libxkbcommon.
#include "KeyboardState.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <limits>

#include "EvdevKeys.h"
#include "display/Keyboard.h"

namespace crossnumber {

namespace {

// xkb numbers keys as evdev codes plus 8, after X.
constexpr uint32_t xkbOffset = 8;

// Control keys by what the layout makes of them, wherever it puts them; they type no text.
std::optional<PcKey> controlKeyFor(xkb_keysym_t sym) {
  switch (sym) {
    case XKB_KEY_Return:
      return PcKey::enter;
    case XKB_KEY_Escape:
      return PcKey::escape;
    case XKB_KEY_BackSpace:
      return PcKey::backspace;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:
      return PcKey::tab;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyboardState::KeyboardState() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
  // A keymap that does not compile leaves the positional keys; the compiler's complaints are no
  // business of the player's terminal.
  if (context_) xkb_context_set_log_level(context_, XKB_LOG_LEVEL_CRITICAL);
}

KeyboardState::~KeyboardState() {
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (context_) xkb_context_unref(context_);
}

void KeyboardState::setKeymap(std::string_view text) {
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  state_ = nullptr;
  keymap_ = nullptr;
  repeating_.reset();
  // The compositor's text may end with its terminating zero, which the compiler does not take.
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  pendingKeymap_.assign(text);
}

void KeyboardState::setKeymap(xkb_keymap* keymap) {
  setKeymap(std::string_view{});
  keymap_ = keymap;
  if (!keymap_) return;
  state_ = xkb_state_new(keymap_);
  if (pendingModifiers_) {
    auto [depressed, latched, locked, group] = *pendingModifiers_;
    modifiers(depressed, latched, locked, group);
  }
}

void KeyboardState::prepare() { compileKeymap(); }

void KeyboardState::compileKeymap() {
  if (pendingKeymap_.empty() || !context_) return;
  keymap_ = xkb_keymap_new_from_buffer(context_, pendingKeymap_.data(), pendingKeymap_.size(),
                                       XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  pendingKeymap_.clear();
  if (!keymap_) return;
  state_ = xkb_state_new(keymap_);
  if (pendingModifiers_) {
    auto [depressed, latched, locked, group] = *pendingModifiers_;
    modifiers(depressed, latched, locked, group);
  }
}

void KeyboardState::enter(const std::vector<uint32_t>& heldCodes) {
  focused_ = true;
  held_ = heldCodes;
  down_.clear();
  repeating_.reset();
  // Only what the compositor tells after this enter counts: it tells the modifiers again right after it.
  hostLocks_.reset();
  hostLocksTaken_ = false;
}

void KeyboardState::leave() {
  focused_ = false;
  held_.clear();
  down_.clear();
  repeating_.reset();
}

bool KeyboardState::altHeld() const {
  return state_ && xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0;
}

std::vector<KeyAction> KeyboardState::actionsFor(uint32_t code, bool repeat) const {
  KeyAction action;
  action.repeat = repeat;
  xkb_keysym_t sym = state_ ? xkb_state_key_get_one_sym(state_, code + xkbOffset) : XKB_KEY_NoSymbol;
  if (isFullscreenToggle(code, sym == XKB_KEY_Return || sym == XKB_KEY_KP_Enter, altHeld())) {
    if (repeat) return {};
    action.kind = KeyAction::Kind::fullscreen;
    return {action};
  }
  if (uint8_t bit = lockBitAtEvdevCode(code)) {
    action.kind = KeyAction::Kind::lockKey;
    action.lockBit = bit;
    return {action};
  }
  // The keypad is named by position: the buffer gives it its bytes by the program's NumLock bit.
  std::optional<PcKey> pcKey = pcKeyAtEvdevCode(code);
  if (!pcKey) pcKey = controlKeyFor(sym);
  if (pcKey) {
    action.kind = KeyAction::Kind::pcKey;
    action.key = *pcKey;
    return {action};
  }
  if (!state_) return {};
  char utf8[64];
  int length = xkb_state_key_get_utf8(state_, code + xkbOffset, utf8, sizeof utf8);
  if (length <= 0 || length >= static_cast<int>(sizeof utf8)) return {};
  // Control characters (Ctrl with a letter) are no typed text; with the player aids, Ctrl with a letter
  // gives its byte as a PC's keyboard does (PcKeyboard.h).
  auto first = static_cast<unsigned char>(utf8[0]);
  if (first < 0x20 || first == 0x7F) {
    if (!controlLettersPassed() || length != 1 || first < 1 || first > 26) return {};
    action.kind = KeyAction::Kind::text;
    action.text = std::string(1, static_cast<char>(first));
    return {action};
  }
  action.kind = KeyAction::Kind::text;
  action.text = cp437FromUtf8(std::string_view(utf8, static_cast<size_t>(length)));
  if (action.text.empty()) return {};
  return {action};
}

std::vector<KeyAction> KeyboardState::key(uint32_t code, bool pressed, double now) {
  compileKeymap();
  if (state_) xkb_state_update_key(state_, code + xkbOffset, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
  if (!pressed) {
    std::erase(held_, code);
    std::erase(down_, code);
    if (repeating_ == code) repeating_.reset();
    return {};
  }
  if (!focused_) return {};
  if (serverRepeats_) {
    // A key held since before the focus came repeats here too; it gives nothing until released.
    if (std::find(held_.begin(), held_.end(), code) != held_.end()) return {};
    bool repeat = std::find(down_.begin(), down_.end(), code) != down_.end();
    if (!repeat) down_.push_back(code);
    return actionsFor(code, repeat);
  }
  std::erase(held_, code);
  std::vector<KeyAction> actions = actionsFor(code, false);
  bool repeats = keymap_ ? xkb_keymap_key_repeats(keymap_, code + xkbOffset) != 0 : false;
  if (repeats && repeatRate_ > 0 && !actions.empty() && actions.front().kind != KeyAction::Kind::fullscreen) {
    repeating_ = code;
    nextRepeat_ = now + repeatDelay_;
  } else {
    repeating_.reset();
  }
  return actions;
}

void KeyboardState::modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
  // Kept for a keymap still to be compiled, which takes them when it is.
  pendingModifiers_ = {depressed, latched, locked, group};
  if (!pendingKeymap_.empty()) return;
  if (!state_) return;
  xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
  uint8_t on = 0;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_NUM, XKB_STATE_MODS_LOCKED) > 0) on |= numLockBit;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_CAPS, XKB_STATE_MODS_LOCKED) > 0) on |= capsLockBit;
  if (focused_ && !hostLocksTaken_) hostLocks_ = on;
}

std::optional<uint8_t> KeyboardState::takeHostLocks() {
  std::optional<uint8_t> locks = hostLocks_;
  if (locks) hostLocksTaken_ = true;
  hostLocks_.reset();
  return locks;
}

void KeyboardState::repeatInfo(int32_t rate, int32_t delayMs) {
  repeatRate_ = std::max(0, rate);
  repeatDelay_ = std::max(0, delayMs);
  if (repeatRate_ == 0) repeating_.reset();
}

double KeyboardState::nextRepeat() const {
  return repeating_ && focused_ ? nextRepeat_ : std::numeric_limits<double>::infinity();
}

std::vector<KeyAction> KeyboardState::repeatsDue(double now) {
  std::vector<KeyAction> actions;
  // A machine that slept long gives one repeat, not a burst.
  if (repeating_ && focused_ && now >= nextRepeat_) {
    actions = actionsFor(*repeating_, true);
    nextRepeat_ = std::max(nextRepeat_ + 1000.0 / repeatRate_, now);
  }
  return actions;
}

}  // namespace crossnumber
