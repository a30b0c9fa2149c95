// The game's Xlib error handlers.
#include "X11Errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "SdlCalls.h"
#include "X11Window.h"

namespace crossnumber {

namespace x11Errors {
namespace {

std::atomic<unsigned long> watched{0};  // the game's X window
std::atomic<bool> gone{false};
std::string lostMessage;  // made before it is needed: the connection handler must not build it

// Called for a failed request on any of the process's connections (SDL keeps two). A request about the
// game's window fails once another client has destroyed it; the run then ends as if it had been closed.
// Any other failed request is abandoned, as the game abandons every failing operation.
int onError(Display*, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == watched.load())
    gone.store(true);
  return 0;
}

// Called once the connection is gone: Xlib would end the process after this returns, so it ends here,
// with one line instead of Xlib's.
int onConnectionLost(Display*) {
  static std::atomic<bool> said{false};
  if (!said.exchange(true)) {
    ssize_t ignored = ::write(STDERR_FILENO, lostMessage.data(), lostMessage.size());
    (void)ignored;
  }
  _exit(1);
}

// SDL hands every X event over as SDL_SYSWMEVENT once those are enabled: only the game window's
// DestroyNotify is let through (it wakes a sleeping event loop), the rest are dropped here.
int keepDestroyNotify(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  const XEvent& x = event->syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify || x.xdestroywindow.window != watched.load()) return 0;
  gone.store(true);
  return 1;
}

}  // namespace

void watch(SDL_Window* window) {
  auto x11 = x11WindowOf(window);
  if (!x11) return;
  watched.store(x11->window);
  lostMessage = std::string("crossnumber: lost the connection to the X display ") + DisplayString(x11->display) + "\n";
  XSetErrorHandler(onError);
  XSetIOErrorHandler(onConnectionLost);
  SDL_SetEventFilter(keepDestroyNotify, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool windowGone() { return gone.load(); }

}  // namespace x11Errors

}  // namespace crossnumber
