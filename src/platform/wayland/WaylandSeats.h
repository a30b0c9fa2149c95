// The compositor's seats with their keyboards and pointers: any number of each, coming and going at any
// time (a virtual keyboard is a seat's second keyboard for as long as it types). Each keyboard and pointer
// has a state of its own; what they give is queued for the platform, in the order it came.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "PointerState.h"
#include "WaylandConnection.h"
#include "platform/window/KeyboardState.h"

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;

namespace crossnumber {

class PointerCursor;

// What a keyboard gave, or a pointer's press at a point of a surface.
using SeatAction = std::variant<KeyAction, SurfacePoint>;

class WaylandSeats : public GlobalWatcher {
 public:
  // `now` is the platform's clock, in milliseconds.
  explicit WaylandSeats(double (*now)());
  ~WaylandSeats() override;

  bool globalAdded(wl_registry* registry, uint32_t name, const char* interface, uint32_t version) override;
  void globalRemoved(uint32_t name) override;

  // What the keyboards and pointers gave, oldest first; the repeats due by `now` are queued first.
  std::deque<SeatAction>& actions(double now);
  // When a held key repeats next (infinity when none does).
  double nextRepeat() const;
  // Compiles the keymaps that came (see KeyboardState::prepare).
  void prepare();
  // The host's lock states a keyboard told since the focus came to it.
  std::optional<uint8_t> takeHostLocks();
  // The arrow set on every pointer's enter (none before this is given).
  void setCursor(PointerCursor* cursor) { cursor_ = cursor; }
  PointerCursor* cursor() const { return cursor_; }

  // For the listeners.
  struct Keyboard;
  struct Pointer;
  struct Seat;
  double clock() const { return now_(); }
  std::deque<SeatAction>& queued() { return actions_; }

 private:
  static void onCapabilities(void* data, wl_seat* seat, uint32_t capabilities);

  double (*now_)();
  PointerCursor* cursor_ = nullptr;
  std::vector<std::unique_ptr<Seat>> seats_;
  std::deque<SeatAction> actions_;
};

}  // namespace crossnumber
