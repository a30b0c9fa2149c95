// The X keyboard on XKB.
#include "X11Keyboard.h"

// xkb.h names a field `explicit`, a word of C++: renamed while it is read.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>

namespace crossnumber {

namespace {

// X numbers keys as evdev codes plus 8.
constexpr uint32_t xkbOffset = 8;

}  // namespace

void X11Keyboard::prepare() {
  if (prepared_) return;
  prepared_ = true;
  xcb_connection_t* c = connection_.get();
  state_.takeRepeatsFromServer();
  if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent_, nullptr))
    return;
  device_ = xkb_x11_get_core_keyboard_device_id(c);
  if (device_ < 0) return;
  auto device = static_cast<xcb_xkb_device_spec_t>(device_);
  // A new keyboard, a new keymap and every change of the modifiers, locks and layout group.
  const uint16_t events =
      XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
                            XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
                            XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  const uint16_t stateParts = XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
                              XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE |
                              XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = stateParts;
  details.stateDetails = stateParts;
  xcb_xkb_select_events_aux(c, device, events, 0, 0, mapParts, mapParts, &details);
  // Held keys repeat as presses alone, so that a repeat is told from a new press.
  const uint32_t repeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_xkb_per_client_flags_cookie_t flags = xcb_xkb_per_client_flags(c, device, repeat, repeat, 0, 0, 0);
  takeKeymap();
  std::free(xcb_xkb_per_client_flags_reply(c, flags, nullptr));
  // The host's locks as they are now; a later focus tells them again.
  focusIn();
}

void X11Keyboard::takeKeymap() {
  if (device_ < 0 || !state_.context()) return;
  state_.setKeymap(
      xkb_x11_keymap_new_from_device(state_.context(), connection_.get(), device_, XKB_KEYMAP_COMPILE_NO_FLAGS));
  takeModifiers();
}

void X11Keyboard::takeModifiers() {
  if (device_ < 0) return;
  xcb_connection_t* c = connection_.get();
  xcb_xkb_get_state_reply_t* reply =
      xcb_xkb_get_state_reply(c, xcb_xkb_get_state(c, static_cast<xcb_xkb_device_spec_t>(device_)), nullptr);
  if (!reply) return;
  state_.modifiers(reply->baseMods, reply->latchedMods, reply->lockedMods, reply->lockedGroup);
  std::free(reply);
}

bool X11Keyboard::handle(const xcb_generic_event_t& event) {
  if (device_ < 0 || (event.response_type & 0x7F) != firstEvent_) return false;
  // Every XKB event has its own kind in the byte after the event code, and the device after the time.
  struct Header {
    uint8_t responseType;
    uint8_t xkbType;
    uint16_t sequence;
    xcb_timestamp_t time;
    uint8_t deviceID;
  };
  const auto& header = reinterpret_cast<const Header&>(event);
  if (header.deviceID != device_) return true;
  switch (header.xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY: {
      const auto& notify = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t&>(event);
      if (notify.changed & XCB_XKB_NKN_DETAIL_KEYCODES) takeKeymap();
      break;
    }
    case XCB_XKB_MAP_NOTIFY:
      takeKeymap();
      break;
    case XCB_XKB_STATE_NOTIFY: {
      const auto& notify = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(event);
      state_.modifiers(notify.baseMods, notify.latchedMods, notify.lockedMods, notify.lockedGroup);
      break;
    }
    default:
      break;
  }
  return true;
}

std::vector<KeyAction> X11Keyboard::key(xcb_keycode_t keycode, bool pressed) {
  prepare();
  // A key the server gives is the focused window's, whether or not a focus event came first (focus that
  // follows the pointer with no window manager sends none).
  if (pressed && !state_.focused()) state_.enter({});
  if (keycode < xkbOffset) return {};
  return state_.key(keycode - xkbOffset, pressed, 0);
}

void X11Keyboard::focusIn() {
  if (!prepared_) return;
  // Keys held as the focus comes were pressed elsewhere: their repeats type nothing here.
  std::vector<uint32_t> held;
  xcb_connection_t* c = connection_.get();
  if (xcb_query_keymap_reply_t* keys = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr)) {
    for (uint32_t code = xkbOffset; code < 256; ++code)
      if (keys->keys[code / 8] & (1u << (code % 8))) held.push_back(code - xkbOffset);
    std::free(keys);
  }
  state_.enter(held);
  takeModifiers();
}

}  // namespace crossnumber
