// Switching fullscreen.
#include "Fullscreen.h"

#include <cstdlib>

#include "X11Properties.h"

namespace crossnumber {

namespace {

// Whether a running window manager says it handles the fullscreen state: its check window names itself,
// and the states it supports include fullscreen.
bool managerDoesFullscreen(const X11Connection& x, xcb_window_t root) {
  const X11Atoms& atoms = x.atoms();
  xcb_window_t manager = windowProperty(x.get(), root, atoms.netSupportingWmCheck);
  if (!manager || windowProperty(x.get(), manager, atoms.netSupportingWmCheck) != manager) return false;
  for (uint32_t atom : readProperty32(x.get(), root, atoms.netSupported, XCB_ATOM_ATOM, 4096))
    if (atom == atoms.netWmStateFullscreen) return true;
  return false;
}

// Asks the window manager to add or remove the fullscreen state, as a client does for a mapped window.
void requestFullscreenState(const X11Connection& x, xcb_window_t window, bool on) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.window = window;
  event.type = x.atoms().netWmState;
  event.format = 32;
  event.data.data32[0] = on ? 1 : 0;  // add or remove
  event.data.data32[1] = x.atoms().netWmStateFullscreen;
  event.data.data32[3] = 1;  // asked for by an application
  xcb_send_event(x.get(), 0, x.screen()->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
}

}  // namespace

void Fullscreen::toggle(const X11Connection& x, xcb_window_t window) {
  on_ = !on_;
  xcb_connection_t* c = x.get();
  xcb_window_t root = x.screen()->root;
  requestFullscreenState(x, window, on_);
  if (!managerDoesFullscreen(x, root)) {
    // Nobody else will: without a manager a window places itself. Sizes and places come from the server,
    // whose answers follow every request made before them, so a burst of toggles and a change of the
    // screen's mode are both seen as they are.
    if (on_) {
      xcb_get_geometry_cookie_t own = xcb_get_geometry(c, window);
      xcb_translate_coordinates_cookie_t place = xcb_translate_coordinates(c, window, root, 0, 0);
      xcb_get_geometry_cookie_t screen = xcb_get_geometry(c, root);
      xcb_get_geometry_reply_t* ownReply = xcb_get_geometry_reply(c, own, nullptr);
      xcb_translate_coordinates_reply_t* placeReply = xcb_translate_coordinates_reply(c, place, nullptr);
      xcb_get_geometry_reply_t* screenReply = xcb_get_geometry_reply(c, screen, nullptr);
      if (ownReply && placeReply) windowed_ = {placeReply->dst_x, placeReply->dst_y, ownReply->width, ownReply->height};
      if (screenReply) {
        const uint32_t values[] = {0, 0, screenReply->width, screenReply->height, XCB_STACK_MODE_ABOVE};
        xcb_configure_window(c, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                             values);
      }
      std::free(ownReply);
      std::free(placeReply);
      std::free(screenReply);
    } else if (windowed_.width > 0) {
      const uint32_t values[] = {static_cast<uint32_t>(windowed_.x), static_cast<uint32_t>(windowed_.y),
                                 windowed_.width, windowed_.height};
      xcb_configure_window(
          c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
          values);
    }
  }
  xcb_flush(c);
}

}  // namespace crossnumber
