// The window on a paletted X display.
#include "X11Palette.h"

#include <X11/Xlib.h>

#include <array>
#include <cstring>

#include "SdlCalls.h"
#include "X11Window.h"
#include "display/Palette.h"

namespace crossnumber {

namespace {

Colormap paletteColormap(Display* display, Visual* visual) {
  Colormap colormap = XCreateColormap(display, DefaultRootWindow(display), visual, AllocAll);
  std::array<XColor, palette.size()> cells{};
  for (size_t i = 0; i < palette.size(); ++i) {
    cells[i].pixel = i;
    // X colour values are 16 bits wide: 0xAA becomes 0xAAAA.
    cells[i].red = static_cast<unsigned short>(((palette[i] >> 16) & 0xFF) * 0x101);
    cells[i].green = static_cast<unsigned short>(((palette[i] >> 8) & 0xFF) * 0x101);
    cells[i].blue = static_cast<unsigned short>((palette[i] & 0xFF) * 0x101);
    cells[i].flags = DoRed | DoGreen | DoBlue;
  }
  XStoreColors(display, colormap, cells.data(), static_cast<int>(cells.size()));
  return colormap;
}

}  // namespace

SDL_Window* withOwnPaletteWhereNeeded(SDL_Window* window) {
  auto x11 = x11WindowOf(window);
  if (!x11) return window;
  Display* display = x11->display;
  int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  if (visual->c_class != PseudoColor && visual->c_class != GrayScale) return window;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);

  XSetWindowAttributes attributes{};
  // A window manager installs the colormap of the window that has the focus.
  attributes.colormap = paletteColormap(display, visual);
  int x = (DisplayWidth(display, screen) - width) / 2;
  int y = (DisplayHeight(display, screen) - height) / 2;
  Window xwindow =
      XCreateWindow(display, RootWindow(display, screen), x > 0 ? x : 0, y > 0 ? y : 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 0, DefaultDepth(display, screen), InputOutput, visual,
                    CWColormap | CWBorderPixel, &attributes);
  // SDL takes over a window it did not make without asking for its events or its close button: the
  // same events as for a window of its own, and WM_DELETE_WINDOW, which it turns into a close event.
  XSelectInput(display, xwindow,
               FocusChangeMask | EnterWindowMask | LeaveWindowMask | ExposureMask | ButtonPressMask |
                   ButtonReleaseMask | PointerMotionMask | KeyPressMask | KeyReleaseMask | PropertyChangeMask |
                   StructureNotifyMask | KeymapStateMask);
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, xwindow, &deleteWindow, 1);

  // SDL takes the X window id in a pointer.
  SDL_Window* own = SDL_CreateWindowFrom(reinterpret_cast<void*>(xwindow));  // NOLINT(performance-no-int-to-ptr)
  if (!own) {
    XDestroyWindow(display, xwindow);
    return window;
  }
  SDL_SetWindowTitle(own, SDL_GetWindowTitle(window));
  SDL_SetWindowResizable(own, SDL_TRUE);
  SDL_DestroyWindow(window);
  return own;
}

}  // namespace crossnumber
