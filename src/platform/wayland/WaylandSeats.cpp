// The seats, keyboards and pointers, speaking wl_seat, wl_keyboard and wl_pointer.
#include "WaylandSeats.h"

#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "CompositorBounds.h"
#include "KeymapFile.h"
#include "PointerCursor.h"

namespace crossnumber {

// The listeners get a raw pointer to this as their `data`, so its address must hold while the
// proxy lives: it is made on the heap and owned by its Seat through a unique_ptr.
struct WaylandSeats::Keyboard {
  WaylandSeats* seats;
  wl_keyboard* keyboard;
  KeyboardState state;
};

struct WaylandSeats::Pointer {
  WaylandSeats* seats;
  wl_pointer* pointer;
  PointerState state;
};

// Also the `data` of its wl_seat listener. `name` is the registry's number for the global, by
// which globalRemoved finds the seat again. The destructor lets the keyboard and pointer go first,
// while the seat they came from still exists.
struct WaylandSeats::Seat {
  WaylandSeats* seats;
  uint32_t name;
  wl_seat* seat;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<Pointer> pointer;
  ~Seat() {
    dropKeyboard();
    dropPointer();
    // A release request tells the compositor that the object is gone, but is allowed only from the
    // version that brought it in. On an older seat, destroy frees the client's side alone.
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
      wl_seat_release(seat);
    else
      wl_seat_destroy(seat);
  }
  void dropKeyboard() {
    if (!keyboard) return;
    if (wl_keyboard_get_version(keyboard->keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
      wl_keyboard_release(keyboard->keyboard);
    else
      wl_keyboard_destroy(keyboard->keyboard);
    // Only after the proxy is gone: libwayland calls no listener of a destroyed proxy, so no event
    // can reach the freed state.
    keyboard.reset();
  }
  void dropPointer() {
    if (!pointer) return;
    if (wl_pointer_get_version(pointer->pointer) >= WL_POINTER_RELEASE_SINCE_VERSION)
      wl_pointer_release(pointer->pointer);
    else
      wl_pointer_destroy(pointer->pointer);
    pointer.reset();
  }
};

namespace {

using Keyboard = WaylandSeats::Keyboard;

// Declared ahead because onKey uses it.
void queue(Keyboard* keyboard, std::vector<KeyAction> actions);

void onKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  static_cast<Keyboard*>(data)->state.setKeymap(keymapOfEvent(format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size));
}

// `keys->size` counts bytes: 8 bytes are two codes, and an empty array gives an empty list. The
// keys already down go to the state alone; nothing is queued for them.
void onEnter(void* data, wl_keyboard*, uint32_t, wl_surface*, wl_array* keys) {
  std::vector<uint32_t> held;
  const auto* codes = static_cast<const uint32_t*>(keys->data);
  held.assign(codes, codes + keys->size / sizeof(uint32_t));
  static_cast<Keyboard*>(data)->state.enter(held);
}

void onLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) { static_cast<Keyboard*>(data)->state.leave(); }

// The event's own time is passed over for the seats' clock, since actions() is given times of that
// same clock when it asks for the repeats due.
void onKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t code, uint32_t state) {
  auto* keyboard = static_cast<Keyboard*>(data);
  queue(keyboard, keyboard->state.key(code, state == WL_KEYBOARD_KEY_STATE_PRESSED, keyboard->seats->clock()));
}

void onModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                 uint32_t group) {
  static_cast<Keyboard*>(data)->state.modifiers(depressed, latched, locked, group);
}

// Values out of bounds are reported, yet the keyboard goes on with the bounded ones; the event is
// not dropped.
void onRepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay) {
  Bounded<int32_t> boundedRate = boundedRepeatRate(rate);
  Bounded<int32_t> boundedDelay = boundedRepeatDelay(delay);
  if (boundedRate.changed || boundedDelay.changed)
    compositorRefusals().refuse(CompositorRefusals::Kind::repeat,
                                "the compositor's key repeat (" + std::to_string(rate) + " a second after " +
                                    std::to_string(delay) + " ms) is out of bounds: kept within " +
                                    std::to_string(maxRepeatRate) + " a second after at most " +
                                    std::to_string(maxRepeatDelayMs) + " ms");
  static_cast<Keyboard*>(data)->state.repeatInfo(boundedRate.value, boundedDelay.value);
}

const wl_keyboard_listener keyboardListener = {
    .keymap = &onKeymap,
    .enter = &onEnter,
    .leave = &onLeave,
    .key = &onKey,
    .modifiers = &onModifiers,
    .repeat_info = &onRepeatInfo,
};

// All seats share one queue, so appending here keeps the order in which events arrived across
// keyboards and pointers.
void queue(Keyboard* keyboard, std::vector<KeyAction> actions) {
  for (KeyAction& action : actions) keyboard->seats->queued().push_back(std::move(action));
}

using Pointer = WaylandSeats::Pointer;

// The cursor needs this event's serial, as the compositor accepts a cursor only with the serial of
// the latest enter. There is no cursor before setCursor, nor once it is set back to null at
// shutdown.
void onPointerEnter(void* data, wl_pointer* wlPointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                    wl_fixed_t y) {
  auto* pointer = static_cast<Pointer*>(data);
  pointer->state.enter(surface, x, y);
  if (PointerCursor* cursor = pointer->seats->cursor()) cursor->enter(wlPointer, serial);
}

void onPointerLeave(void* data, wl_pointer*, uint32_t, wl_surface*) { static_cast<Pointer*>(data)->state.leave(); }

void onPointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  static_cast<Pointer*>(data)->state.motion(x, y);
}

// The state is told of releases too, but only an event for which it returns a point is queued.
void onPointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
  auto* pointer = static_cast<Pointer*>(data);
  if (auto press = pointer->state.button(button, state == WL_POINTER_BUTTON_STATE_PRESSED))
    pointer->seats->queued().push_back(*press);
}

// The wheel and the grouping of events mean nothing to the game; each event is taken as it comes.
const wl_pointer_listener pointerListener = {
    .enter = &onPointerEnter,
    .leave = &onPointerLeave,
    .motion = &onPointerMotion,
    .button = &onPointerButton,
    .axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
    .axis_value120 = [](void*, wl_pointer*, uint32_t, int32_t) {},
};

}  // namespace

// The event carries the seat's whole set each time, not a change. With 3 (pointer 1 and keyboard
// 2) both are made; a following 1 drops the keyboard and keeps the pointer with its state; a
// repeated 1 does nothing.
void WaylandSeats::onCapabilities(void* data, wl_seat* seat, uint32_t capabilities) {
  auto* self = static_cast<Seat*>(data);
  bool hasKeyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  if (hasKeyboard && !self->keyboard) {
    self->keyboard.reset(new Keyboard{self->seats, wl_seat_get_keyboard(seat), {}});
    // Added before control returns to the dispatch, so the keymap and the other first events find
    // their handlers.
    wl_keyboard_add_listener(self->keyboard->keyboard, &keyboardListener, self->keyboard.get());
  } else if (!hasKeyboard) {
    self->dropKeyboard();
  }
  bool hasPointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  if (hasPointer && !self->pointer) {
    self->pointer.reset(new Pointer{self->seats, wl_seat_get_pointer(seat), {}});
    wl_pointer_add_listener(self->pointer->pointer, &pointerListener, self->pointer.get());
  } else if (!hasPointer) {
    self->dropPointer();
  }
}

WaylandSeats::WaylandSeats(double (*now)()) : now_(now) {}

// Defined here, where Seat is complete, as unique_ptr needs that to delete it. The connection must
// still be open then, since ~Seat makes requests.
WaylandSeats::~WaylandSeats() = default;

bool WaylandSeats::globalAdded(wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (std::strcmp(interface, wl_seat_interface.name) != 0) return false;
  // Static because libwayland keeps the pointer to the table, not a copy.
  static const wl_seat_listener listener = {
      .capabilities = &WaylandSeats::onCapabilities,
      .name = [](void*, wl_seat*, const char*) {},
  };
  // A compositor offering 9 is bound at 7, one offering 5 at 5. Raising the cap calls for handlers
  // for the events newer versions add: libwayland aborts on an event whose handler is null.
  auto* seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 7u)));
  seats_.emplace_back(new Seat{this, name, seat, nullptr, nullptr});
  // The Seat itself is passed, not its slot in the vector, so the pointer survives when `seats_`
  // grows.
  wl_seat_add_listener(seat, &listener, seats_.back().get());
  return true;
}

// Called with the name of a global that is no seat, it matches nothing. Erasing runs ~Seat;
// actions already queued stay.
void WaylandSeats::globalRemoved(uint32_t name) {
  std::erase_if(seats_, [name](const std::unique_ptr<Seat>& seat) { return seat->name == name; });
}

// Repeats go in behind what the events queued. The caller gets the live queue and must pop what it
// handles, or the same actions come back on the next call.
std::deque<SeatAction>& WaylandSeats::actions(double now) {
  for (auto& seat : seats_)
    if (seat->keyboard)
      for (KeyAction& action : seat->keyboard->state.repeatsDue(now)) actions_.push_back(std::move(action));
  return actions_;
}

// The earliest over all keyboards: with repeats due at 1200 and 1150 it gives 1150.
double WaylandSeats::nextRepeat() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& seat : seats_)
    if (seat->keyboard) next = std::min(next, seat->keyboard->state.nextRepeat());
  return next;
}

void WaylandSeats::prepare() {
  for (auto& seat : seats_)
    if (seat->keyboard) seat->keyboard->state.prepare();
}

// Every keyboard is asked, without stopping at the first answer; where several have one, the last
// in seat order wins. An empty result means none told anything, which differs from a told 0.
std::optional<uint8_t> WaylandSeats::takeHostLocks() {
  std::optional<uint8_t> locks;
  for (auto& seat : seats_)
    if (seat->keyboard)
      if (auto told = seat->keyboard->state.takeHostLocks()) locks = told;
  return locks;
}

}  // namespace crossnumber
