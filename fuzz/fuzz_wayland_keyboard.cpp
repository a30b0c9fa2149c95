// Fuzz target: the Wayland backend's keyboards fed what a compositor could send, with no compositor: keymaps
// (made from a description, cut short, or bytes of the input), a keyboard that comes and goes, the focus
// with keys held, keys pressed and released, modifiers and layouts, repeat info and time passing. A
// reference model (fuzz/model/WaylandKeyboardModel.h) takes the same events: after each, every action the
// keyboard gave, when it repeats next, whether it has the focus and the host's lock states must be the
// model's. A mismatch prints the events so far and what differs, and aborts.
//
// The input is events, each told by its first byte: bit 7 chooses one of two keyboards (a seat's own and a
// virtual one), the rest modulo 13 the event; the bytes after it say its details (see the cases below).
// Bytes past the end read as 0.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/WaylandKeyboardModel.h"
#include "platform/wayland/CompositorBounds.h"
#include "platform/wayland/KeymapFile.h"
#include "platform/window/KeyboardState.h"

using namespace crossnumber;

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  bool done() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The keys a byte names: below the table's size one of the keys the rules name, else the code itself;
// the last few bytes codes no keymap has, the last of them one that goes round when XKB adds its 8.
constexpr uint32_t namedCodes[] = {
    KEY_Q,       KEY_A,          KEY_Z,          KEY_1,       KEY_ENTER,    KEY_ESC,      KEY_BACKSPACE,
    KEY_TAB,     KEY_SPACE,      KEY_KP0,        KEY_KP1,     KEY_KP5,      KEY_KP9,      KEY_KPDOT,
    KEY_KPENTER, KEY_KPSLASH,    KEY_KPASTERISK, KEY_KPMINUS, KEY_KPPLUS,   KEY_UP,       KEY_DOWN,
    KEY_LEFT,    KEY_RIGHT,      KEY_HOME,       KEY_END,     KEY_PAGEUP,   KEY_PAGEDOWN, KEY_INSERT,
    KEY_DELETE,  KEY_F1,         KEY_F5,         KEY_F10,     KEY_F11,      KEY_F12,      KEY_CAPSLOCK,
    KEY_NUMLOCK, KEY_SCROLLLOCK, KEY_LEFTSHIFT,  KEY_LEFTALT, KEY_LEFTCTRL, KEY_COMPOSE,
};
constexpr uint32_t namedCount = sizeof namedCodes / sizeof namedCodes[0];

uint32_t codeOf(uint8_t byte) {
  if (byte < namedCount) return namedCodes[byte];
  switch (byte) {
    case 253:
      return 300;
    case 254:
      return 0x2FF;
    case 255:
      return 0xFFFFFFF8u;
    default:
      return byte;
  }
}

// A keymap from the bytes: how many keys and layouts, then for each key its code, its type and whether
// it repeats, and a symbol for each level of each layout. A code no keymap can hold (above 247) goes
// round; a code given twice keeps its first key.
model::ModelKeymap keymapFrom(Bytes& bytes) {
  model::ModelKeymap keymap;
  const int keys = 1 + bytes.next() % 8;
  keymap.layouts = 1 + bytes.next() % 3;
  for (int i = 0; i < keys; ++i) {
    const uint32_t code = codeOf(bytes.next()) % 248;
    const uint8_t details = bytes.next();
    model::ModelKey key;
    key.type = static_cast<model::KeyType>(details % 3);
    if (details / 3 % 3 == 1) key.repeats = true;
    if (details / 3 % 3 == 2) key.repeats = false;
    const int levels = key.type == model::KeyType::oneLevel ? 1 : 2;
    for (int layout = 0; layout < keymap.layouts; ++layout) {
      key.symbols.emplace_back();
      for (int level = 0; level < levels; ++level)
        key.symbols.back().push_back(static_cast<uint8_t>(bytes.next() % model::symbolCount()));
    }
    keymap.keys.emplace(code, std::move(key));
  }
  return keymap;
}

// Whether a keymap's text compiles, as the compositor's text is taken: without the zeros it ends in.
bool compiles(std::string text) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
  if (text.empty()) return false;
  static xkb_context* context = [] {
    xkb_context* made = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_context_set_log_level(made, XKB_LOG_LEVEL_CRITICAL);
    return made;
  }();
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(context, text.data(), text.size(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return false;
  xkb_keymap_unref(keymap);
  return true;
}

bool sent(const std::string& text) { return text.find_first_not_of('\0') != std::string::npos; }

std::string describe(const KeyAction& action) {
  switch (action.kind) {
    case KeyAction::Kind::pcKey:
      return "PC key " + std::to_string(static_cast<int>(action.key)) + (action.repeat ? " (repeat)" : "");
    case KeyAction::Kind::text: {
      std::string shown;
      for (unsigned char byte : action.text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        shown += hex;
      }
      return "text " + shown + (action.repeat ? " (repeat)" : "");
    }
    case KeyAction::Kind::lockKey:
      return "lock key " + std::to_string(action.lockBit) + (action.repeat ? " (repeat)" : "");
    case KeyAction::Kind::fullscreen:
      return std::string("fullscreen") + (action.repeat ? " (repeat)" : "");
  }
  return "?";
}

std::string describe(const std::vector<KeyAction>& actions) {
  if (actions.empty()) return "nothing";
  std::string shown;
  for (const KeyAction& action : actions) shown += (shown.empty() ? "" : ", ") + describe(action);
  return shown;
}

KeyAction gameAction(const model::ModelAction& expected) {
  KeyAction action;
  action.kind = static_cast<KeyAction::Kind>(expected.kind);
  action.key = expected.key;
  action.text = expected.text;
  action.lockBit = expected.lockBit;
  action.repeat = expected.repeat;
  return action;
}

struct Keyboard {
  std::unique_ptr<KeyboardState> state = std::make_unique<KeyboardState>();
  model::WaylandKeyboardModel model;
};

class Run {
 public:
  [[noreturn]] void fail(const std::string& what) const {
    std::string shown;
    for (const std::string& event : log_) shown += "  " + event + "\n";
    std::fprintf(stderr, "fuzz_wayland_keyboard: after the events\n%s%s\n", shown.c_str(), what.c_str());
    std::abort();
  }
  void note(int keyboard, const std::string& event) {
    log_.push_back("keyboard " + std::to_string(keyboard) + ": " + event);
  }

  // The actions must be the model's outcome.
  void compare(const std::vector<KeyAction>& got, model::ModelOutcome expected, model::WaylandKeyboardModel& model) {
    if (!model.knows()) return;
    if (expected.control) {
      bool allowed = got.empty();
      if (got.size() == 1 && got[0].kind == KeyAction::Kind::text)
        for (const std::string& text : expected.controlTexts) allowed |= got[0].text == text;
      if (!allowed)
        fail("with Control held the keyboard gave " + describe(got) + ", which the key's symbols do not type");
      model.controlKeyGave(!got.empty());
      return;
    }
    std::vector<KeyAction> want;
    for (const model::ModelAction& action : expected.actions) want.push_back(gameAction(action));
    if (got != want) fail("the keyboard gave " + describe(got) + ", the model " + describe(want));
  }

  void check(const Keyboard& keyboard) const {
    if (keyboard.state->focused() != keyboard.model.focused())
      fail(keyboard.model.focused() ? "the keyboard has lost the focus" : "the keyboard has the focus");
    if (keyboard.model.knows() && keyboard.state->nextRepeat() != keyboard.model.nextRepeat())
      fail("the next repeat is due at " + std::to_string(keyboard.state->nextRepeat()) + " ms, the model's at " +
           std::to_string(keyboard.model.nextRepeat()) + " ms");
  }

 private:
  std::vector<std::string> log_;
};

}  // namespace

// The keymap as the seat takes it: its text in a file, handed over with the size claimed for it.
std::string throughTheSeat(const std::string& text, uint32_t claimed) {
  int fd = ::memfd_create("fuzz-keymap", MFD_CLOEXEC);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  return keymapOfEvent(true, fd, claimed);
}

// A keymap refused is said on stderr once a process; the fuzzer's log needs none of it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  compositorRefusals().setSink([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, size);
  Keyboard keyboards[2];
  Run run;
  double now = 0;
  while (!bytes.done()) {
    const uint8_t op = bytes.next();
    const int which = op >> 7;
    Keyboard& keyboard = keyboards[which];
    KeyboardState& state = *keyboard.state;
    model::WaylandKeyboardModel& model = keyboard.model;
    switch ((op & 0x7F) % 13) {
      case 0: {  // a keymap made from a description, ending in its zero or not
        const bool zero = bytes.next() & 1;
        const model::ModelKeymap keymap = keymapFrom(bytes);
        std::string text = model::keymapText(keymap);
        if (zero) text.push_back('\0');
        run.note(which, "keymap of " + std::to_string(keymap.keys.size()) + " keys, " + std::to_string(keymap.layouts) +
                            " layouts:\n" + text);
        const bool compiled = compiles(text);
        if (!compiled) run.fail("the model's keymap does not compile");
        state.setKeymap(throughTheSeat(text, static_cast<uint32_t>(text.size())));
        model.setKeymap(true, true, &keymap);
        break;
      }
      case 1: {  // a made keymap cut short, or the input's own bytes
        std::string text;
        const uint8_t how = bytes.next();
        if (how & 1) {
          text = model::keymapText(keymapFrom(bytes));
          text.resize(text.size() * bytes.next() / 256);
        } else {
          for (int length = bytes.next(); length > 0; --length) text.push_back(static_cast<char>(bytes.next()));
        }
        // A claim past the file's end is refused whole: no keymap, as an empty one.
        if (how & 2) {
          const uint32_t claimed = static_cast<uint32_t>(text.size()) + 1 + bytes.next();
          run.note(which, "keymap of " + std::to_string(text.size()) + " bytes claimed as " + std::to_string(claimed));
          state.setKeymap(throughTheSeat(text, claimed));
          model.setKeymap(false, false, nullptr);
          break;
        }
        const bool compiled = compiles(text);
        run.note(which, "keymap text of " + std::to_string(text.size()) + " bytes that " +
                            (compiled ? "compiles" : "does not compile"));
        state.setKeymap(throughTheSeat(text, static_cast<uint32_t>(text.size())));
        model.setKeymap(sent(text), compiled, nullptr);
        break;
      }
      case 2:  // an empty keymap (a format the backend does not read)
        run.note(which, "an empty keymap");
        state.setKeymap({});
        model.setKeymap(false, false, nullptr);
        break;
      case 3:  // the keyboard goes and another comes in its place
        run.note(which, "the keyboard goes and comes again");
        keyboard.state = std::make_unique<KeyboardState>();
        keyboard.model = model::WaylandKeyboardModel{};
        break;
      case 4: {  // the focus comes with keys held
        std::vector<uint32_t> held;
        for (int count = bytes.next() % 4; count > 0; --count) held.push_back(codeOf(bytes.next()));
        std::string shown;
        for (uint32_t code : held) shown += " " + std::to_string(code);
        run.note(which, "enter, holding" + (shown.empty() ? std::string(" nothing") : shown));
        state.enter(held);
        model.enter();
        break;
      }
      case 5:
        run.note(which, "leave");
        state.leave();
        model.leave();
        break;
      case 6:
      case 7: {  // a key pressed or released, some milliseconds on
        const bool pressed = (op & 0x7F) % 13 == 6;
        const uint32_t code = codeOf(bytes.next());
        now += bytes.next() % 64;
        run.note(which,
                 std::string(pressed ? "press " : "release ") + std::to_string(code) + " at " + std::to_string(now));
        run.compare(state.key(code, pressed, now), model.key(code, pressed, now), model);
        break;
      }
      case 8: {  // modifiers: depressed, latched and locked masks, and the layout (the last few count back)
        const uint32_t depressed = bytes.next(), latched = bytes.next(), locked = bytes.next();
        const uint8_t layoutByte = bytes.next();
        const uint32_t layout = layoutByte < 0xF0 ? layoutByte : 0u - (layoutByte & 0x0Fu) - 1u;
        run.note(which, "modifiers " + std::to_string(depressed) + " " + std::to_string(latched) + " " +
                            std::to_string(locked) + ", layout " + std::to_string(static_cast<int32_t>(layout)));
        state.modifiers(depressed, latched, locked, layout);
        model.modifiers(depressed, latched, locked, layout);
        break;
      }
      case 9:
        run.note(which, "idle");
        state.prepare();
        model.prepare();
        break;
      case 10: {  // repeat info: rate (negative ones too) and delay
        const auto rate = static_cast<int32_t>(static_cast<int8_t>(bytes.next()));
        const int32_t delay = static_cast<int32_t>(bytes.next()) * 8 - 64;
        run.note(which, "repeat rate " + std::to_string(rate) + ", delay " + std::to_string(delay));
        state.repeatInfo(rate, delay);
        model.repeatInfo(rate, delay);
        break;
      }
      case 11: {  // time passes, and the repeats due are taken
        now += bytes.next() * 8;
        run.note(which, "repeats due at " + std::to_string(now));
        run.compare(state.repeatsDue(now), model.repeatsDue(now), model);
        break;
      }
      case 12: {
        run.note(which, "host locks taken");
        const std::optional<uint8_t> got = state.takeHostLocks(), want = model.takeHostLocks();
        if (model.knows() && got != want)
          run.fail("the host's locks are " + (got ? std::to_string(*got) : std::string("not told")) + ", the model's " +
                   (want ? std::to_string(*want) : std::string("not told")));
        break;
      }
    }
    run.check(keyboard);
  }
  return 0;
}
