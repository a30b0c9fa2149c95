// The X connection and its wait.
#include "X11Connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/WindowUnavailable.h"

namespace crossnumber {

// Each failure ends in WindowUnavailable with the display's name in it. Connecting comes first,
// then the screen, then the atoms, since each step needs the one before.
X11Connection::X11Connection() {
  const char* named = std::getenv("DISPLAY");
  name_ = named ? named : "";
  int screenNumber = 0;
  connection_ = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection_)) {
    // xcb_connect returns an object even when it fails, and that object must still be released.
    // The destructor does not run after a throw here.
    xcb_disconnect(connection_);
    connection_ = nullptr;
    throw WindowUnavailable("cannot connect to the X display " + name_);
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // With DISPLAY ":0.1" screenNumber is 1, so the iterator moves once. On a server with a single
  // screen that step brings rem from 1 to 0, and the check below throws.
  for (int i = 0; screens.rem > 0 && i < screenNumber; ++i) xcb_screen_next(&screens);
  if (screens.rem <= 0) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    throw WindowUnavailable("the X display " + name_ + " has no screen " + std::to_string(screenNumber));
  }
  screen_ = screens.data;
  // Asked now, answered with the atoms: the picture's first frame needs to know whether the server shares
  // memory, and would otherwise wait a round trip of its own for it.
  xcb_prefetch_extension_data(connection_, &xcb_shm_id);

  // All asked at once: one round trip for the lot.
  std::array<std::pair<const char*, xcb_atom_t*>, 13> names = {{
      {"WM_PROTOCOLS", &atoms_.wmProtocols},
      {"WM_DELETE_WINDOW", &atoms_.wmDeleteWindow},
      {"WM_STATE", &atoms_.wmState},
      {"UTF8_STRING", &atoms_.utf8String},
      {"_NET_WM_NAME", &atoms_.netWmName},
      {"_NET_WM_ICON", &atoms_.netWmIcon},
      {"_NET_WM_PID", &atoms_.netWmPid},
      {"_NET_WM_STATE", &atoms_.netWmState},
      {"_NET_WM_STATE_FULLSCREEN", &atoms_.netWmStateFullscreen},
      {"_NET_SUPPORTED", &atoms_.netSupported},
      {"_NET_SUPPORTING_WM_CHECK", &atoms_.netSupportingWmCheck},
      {"_NET_WORKAREA", &atoms_.netWorkarea},
      {"_NET_FRAME_EXTENTS", &atoms_.netFrameExtents},
  }};
  std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
  for (size_t i = 0; i < names.size(); ++i)
    cookies[i] = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(names[i].first)), names[i].first);
  for (size_t i = 0; i < names.size(); ++i) {
    // The first reply waits for the server; the others follow in the order asked. A null reply
    // leaves the atom as XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookies[i], nullptr);
    *names[i].second = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
  }
  if (lost()) throw WindowUnavailable("lost the X display " + name_ + " while starting");
}

X11Connection::~X11Connection() {
  early_.clear();
  if (connection_) xcb_disconnect(connection_);
}

bool X11Connection::local() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  // The socket's family decides, not the host: a TCP connection to this same machine counts as not
  // local, and so does a failed call.
  if (::getsockname(xcb_get_file_descriptor(connection_), reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return false;
  return address.ss_family == AF_UNIX;
}

X11Event X11Connection::nextEvent() {
  // Events set aside by wait are older than those still in xcb, so they go first to keep the
  // server's order.
  if (!early_.empty()) {
    X11Event event = std::move(early_.front());
    early_.pop_front();
    return event;
  }
  return X11Event(xcb_poll_for_event(connection_));
}

void X11Connection::wait(int timeoutMs, int wakeFd) {
  // Requests still in xcb's buffer would otherwise stay unsent during the sleep, and the answers
  // awaited would never come.
  xcb_flush(connection_);
  if (lost()) return;
  // Events read with a reply are in xcb's queue, not in the socket: the poll would not see them.
  if (!early_.empty()) return;
  // Looking takes the event out of xcb's queue, so it is kept in early_ for nextEvent.
  if (X11Event queued{xcb_poll_for_queued_event(connection_)}) {
    early_.push_back(std::move(queued));
    return;
  }
  pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wakeFd, POLLIN, 0}};
  int ready = ::poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
  if (ready > 0 && wakeFd >= 0 && (fds[1].revents & POLLIN)) {
    // Reading empties the wake-up; left readable, it would end the next poll at once.
    uint64_t count;
    [[maybe_unused]] ssize_t got = ::read(wakeFd, &count, sizeof count);
  }
}

}  // namespace crossnumber
