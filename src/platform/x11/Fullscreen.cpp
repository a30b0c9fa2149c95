// Switching fullscreen.
#include "Fullscreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "SdlCalls.h"
#include "X11Window.h"

namespace crossnumber {

namespace {

// A property of `window` read whole, kept only when its type and format are the ones asked for: any
// client may set a root property, in any format, and a list read in the wrong format would be read past
// its end.
class PropertyValue {
 public:
  PropertyValue(Display* display, Window window, Atom property, Atom type, int format, long maxLongs) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long after = 0;
    if (XGetWindowProperty(display, window, property, 0, maxLongs, False, type, &actualType, &actualFormat, &count_,
                           &after, &data_) != Success)
      data_ = nullptr;
    if (data_ && (actualType != type || actualFormat != format)) count_ = 0;
    if (!data_) count_ = 0;
  }
  ~PropertyValue() {
    if (data_) XFree(data_);
  }
  PropertyValue(const PropertyValue&) = delete;
  PropertyValue& operator=(const PropertyValue&) = delete;

  // Items of format 32 come as longs, whatever the size of a long.
  unsigned long count() const { return count_; }
  unsigned long item(unsigned long i) const { return reinterpret_cast<const unsigned long*>(data_)[i]; }

 private:
  unsigned char* data_ = nullptr;
  unsigned long count_ = 0;
};

// A window named by a window property, or 0.
Window windowProperty(Display* display, Window window, Atom property) {
  PropertyValue value(display, window, property, XA_WINDOW, 32, 1);
  return value.count() == 1 ? value.item(0) : 0;
}

// Whether a running window manager says it handles the fullscreen state: its check window names itself,
// and the states it supports include fullscreen.
bool managerDoesFullscreen(Display* display, Window root) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Window manager = windowProperty(display, root, check);
  if (!manager || windowProperty(display, manager, check) != manager) return false;
  Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  PropertyValue supported(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32, 4096);
  for (unsigned long i = 0; i < supported.count(); ++i)
    if (supported.item(i) == fullscreen) return true;
  return false;
}

// Asks the window manager to add or remove the fullscreen state, as a client does for a mapped window.
void requestFullscreenState(Display* display, Window window, bool on) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = on ? 1 : 0;  // add or remove
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  event.xclient.data.l[3] = 1;  // asked for by an application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
}

}  // namespace

void Fullscreen::toggle(SDL_Window* window) {
  on_ = !on_;
  auto x11 = x11WindowOf(window);
  if (!x11) {
    SDL_SetWindowFullscreen(window, on_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  Display* display = x11->display;
  Window root = DefaultRootWindow(display);
  requestFullscreenState(display, x11->window, on_);
  if (!managerDoesFullscreen(display, root)) {
    // Nobody else will: without a manager a window places itself. Sizes and places come from the server,
    // whose answers follow every request made before them: SDL's own record lags behind a burst of
    // toggles, and its screen size behind a change of the screen's mode.
    Window child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (on_) {
      if (XGetGeometry(display, x11->window, &child, &x, &y, &width, &height, &border, &depth) &&
          XTranslateCoordinates(display, x11->window, root, 0, 0, &x, &y, &child))
        windowed_ = {x, y, width, height};
      if (XGetGeometry(display, root, &child, &x, &y, &width, &height, &border, &depth)) {
        XMoveResizeWindow(display, x11->window, 0, 0, width, height);
        XRaiseWindow(display, x11->window);
      }
    } else if (windowed_.width > 0) {
      XMoveResizeWindow(display, x11->window, windowed_.x, windowed_.y, windowed_.width, windowed_.height);
    }
  }
  XFlush(display);
}

}  // namespace crossnumber
