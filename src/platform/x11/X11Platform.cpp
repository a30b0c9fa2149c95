// The X11 window's protocol side: start-up, the events and the picture.
#include "X11Platform.h"

#include <cstdlib>

#include "SessionBus.h"
#include "X11Window.h"
#include "platform/PcKeyboard.h"

namespace crossnumber {

X11Platform::X11Platform() {
  refuseBusAutolaunch();
  connection_ = std::make_unique<X11Connection>();
  X11WindowMade made = makeGameWindow(*connection_);
  window_ = made.window;
  ownColormap_ = made.ownColormap;
  size_ = firstSize_ = made.size;
  usable_ = made.usable;
  picture_ = std::make_unique<X11Picture>(*connection_, window_, made.format);
  keyboard_ = std::make_unique<X11Keyboard>(*connection_);
  xcb_flush(connection_->get());
}

// Nothing of the window is left on the server after this, also where the connection has gone already
// (then every request is dropped).
X11Platform::~X11Platform() {
  picture_.reset();
  xcb_connection_t* c = connection_->get();
  xcb_destroy_window(c, window_);
  if (ownColormap_) xcb_free_colormap(c, ownColormap_);
  xcb_flush(c);
}

std::string X11Platform::lostConnection() const {
  return connection_->lost() ? "the X display " + connection_->name() : std::string();
}

void X11Platform::dispatch(WindowInput& input) {
  while (X11Event event = connection_->nextEvent()) handle(*event, input);
  if (auto locks = keyboard_->takeHostLocks()) input.hostLocks(numLockBit | capsLockBit, *locks);
}

void X11Platform::wait(int timeoutMs, int wakeFd) { connection_->wait(timeoutMs, wakeFd); }

void X11Platform::keyEvent(xcb_keycode_t keycode, bool pressed, WindowInput& input) {
  for (const KeyAction& action : keyboard_->key(keycode, pressed)) input.keyAction(action);
}

void X11Platform::handle(const xcb_generic_event_t& event, WindowInput& input) {
  if (keyboard_->handle(event)) return;
  switch (event.response_type & 0x7F) {
    case 0: {
      // A request about the window fails once another client has destroyed it: the run then ends as if
      // it had been closed. Any other failed request is abandoned, as the game abandons every failing
      // operation.
      const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
      if ((error.error_code == XCB_WINDOW || error.error_code == XCB_DRAWABLE) && error.resource_id == window_)
        closed_ = true;
      break;
    }
    case XCB_KEY_PRESS:
      keyEvent(reinterpret_cast<const xcb_key_press_event_t&>(event).detail, true, input);
      break;
    case XCB_KEY_RELEASE:
      keyEvent(reinterpret_cast<const xcb_key_release_event_t&>(event).detail, false, input);
      break;
    case XCB_BUTTON_PRESS: {
      const auto& press = reinterpret_cast<const xcb_button_press_event_t&>(event);
      if (press.detail != XCB_BUTTON_INDEX_1) break;
      // The window's units are its device pixels.
      if (auto pixel = gamePixelAt(size_, size_, press.event_x, press.event_y)) input.pointerPress(*pixel);
      break;
    }
    case XCB_EXPOSE:
      if (reinterpret_cast<const xcb_expose_event_t&>(event).count == 0) input.redrawWanted();
      break;
    case XCB_MAP_NOTIFY:
      input.redrawWanted();
      break;
    case XCB_CONFIGURE_NOTIFY: {
      const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
      if (configure.window != window_) break;
      if (configure.width != size_.width || configure.height != size_.height) {
        size_ = {configure.width, configure.height};
        input.redrawWanted();
      }
      break;
    }
    case XCB_CLIENT_MESSAGE: {
      const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
      if (message.type == connection_->atoms().wmProtocols && message.format == 32 &&
          message.data.data32[0] == connection_->atoms().wmDeleteWindow)
        closed_ = true;
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      // A window manager says how large its frame is as it takes the window on, mostly after the window
      // was made: the first size is made again to fit that frame, unless the window was resized since.
      const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (frameTold_ || property.window != window_ || property.atom != connection_->atoms().netFrameExtents) break;
      frameTold_ = true;
      if (size_.width == firstSize_.width && size_.height == firstSize_.height)
        refittedFirstSize(*connection_, window_, usable_, firstSize_);
      break;
    }
    case XCB_DESTROY_NOTIFY:
      if (reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == window_) closed_ = true;
      break;
    case XCB_FOCUS_IN: {
      // A window manager's grab of the keyboard moves no focus.
      const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
      if (focus.mode != XCB_NOTIFY_MODE_GRAB && focus.mode != XCB_NOTIFY_MODE_UNGRAB) keyboard_->focusIn();
      break;
    }
    case XCB_FOCUS_OUT: {
      const auto& focus = reinterpret_cast<const xcb_focus_out_event_t&>(event);
      if (focus.mode != XCB_NOTIFY_MODE_GRAB && focus.mode != XCB_NOTIFY_MODE_UNGRAB) keyboard_->focusOut();
      break;
    }
    default:
      break;
  }
}

WindowProtocol::Drawn X11Platform::draw(const ShownFrame& frame, RowSpan rows, bool whole) {
  if (closed_) return Drawn::sent;
  picture_->draw(size_, frame, rows, whole);
  return Drawn::sent;
}

void X11Platform::hide() {
  xcb_unmap_window(connection_->get(), window_);
  xcb_flush(connection_->get());
}

}  // namespace crossnumber
