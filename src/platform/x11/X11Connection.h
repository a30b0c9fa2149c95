// The connection to the X server: opened with a message naming the display when it cannot be, the atoms
// the window uses (asked for in one batch), the screen, and the one wait of the program: a poll on the
// connection and on the loop's wake-up. Events read while a reply was awaited are kept in order for the
// next dispatch.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace crossnumber {

// The atoms the window names, by their X names.
struct X11Atoms {
  xcb_atom_t wmProtocols, wmDeleteWindow, wmState, utf8String, netWmName, netWmIcon, netWmPid, netWmState,
      netWmStateFullscreen, netSupported, netSupportingWmCheck, netWorkarea, netFrameExtents;
};

struct FreeEvent {
  void operator()(xcb_generic_event_t* event) const { std::free(event); }
};
using X11Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

class X11Connection {
 public:
  // Connects to the display DISPLAY names, or throws WindowUnavailable.
  X11Connection();
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  xcb_connection_t* get() const { return connection_; }
  const std::string& name() const { return name_; }
  xcb_screen_t* screen() const { return screen_; }
  const X11Atoms& atoms() const { return atoms_; }
  bool lost() const { return xcb_connection_has_error(connection_) != 0; }
  // Whether the server is on this machine, reached by a Unix socket (shared memory can be handed to it).
  bool local() const;

  // The next event, read already or waiting in the socket; null when none has come.
  X11Event nextEvent();
  // Sends what is asked and sleeps until the server sends something, `wakeFd` is readable or
  // `timeoutMs` passed (negative: without end); at once when events are waiting already.
  void wait(int timeoutMs, int wakeFd);

 private:
  std::string name_;
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  X11Atoms atoms_{};
  std::deque<X11Event> early_;  // taken out of xcb's queue to learn whether any had come
};

}  // namespace crossnumber
