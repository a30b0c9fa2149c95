// Switching fullscreen.
#include "Fullscreen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace crossnumber {

namespace {

// A window named by a window property, or 0.
Window windowProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window found = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    if (type == XA_WINDOW && format == 32 && count == 1) found = *reinterpret_cast<Window*>(data);
    XFree(data);
  }
  return found;
}

// Whether a running window manager says it handles the fullscreen state: its check window names itself,
// and the states it supports include fullscreen.
bool managerDoesFullscreen(Display* display, Window root) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Window manager = windowProperty(display, root, check);
  if (!manager || windowProperty(display, manager, check) != manager) return false;
  Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool supported = false;
  if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !supported; ++i) supported = atoms[i] == fullscreen;
    XFree(data);
  }
  return supported;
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
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    SDL_SetWindowFullscreen(window, on_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  if (on_) {
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
  }
  Display* display = info.info.x11.display;
  requestFullscreenState(display, info.info.x11.window, on_);
  if (!managerDoesFullscreen(display, DefaultRootWindow(display))) {
    // Nobody else will: without a manager a window places itself.
    if (on_) {
      SDL_Rect screen{0, 0, windowed_.w, windowed_.h};
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen);
      SDL_SetWindowPosition(window, screen.x, screen.y);
      SDL_SetWindowSize(window, screen.w, screen.h);
      SDL_RaiseWindow(window);
    } else {
      SDL_SetWindowSize(window, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    }
  }
  XFlush(display);
}

}  // namespace crossnumber
