// The SDL2 window platform: the event loop and its waits. A wait sleeps in SDL_WaitEvent until an event
// comes or something on the display is due; a signal wakes it with an event of its own, so an idle game
// does not wake at all.
#include "WindowPlatform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "SdlCalls.h"
#include "SdlKeys.h"
#include "X11Errors.h"
#include "platform/BusyWait.h"
#include "platform/WindowGeometry.h"
#include "platform/process/StartupDeadline.h"
#include "platform/process/TerminalHandoff.h"
#include "platform/process/TerminationSignals.h"

namespace crossnumber {

namespace {

// Called from the signal thread: any event ends SDL_WaitEvent.
void wakeEventLoop() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

std::vector<SDL_Event> takeQueuedEvents() {
  std::vector<SDL_Event> taken;
  SDL_Event batch[32];
  int got = 0;
  while ((got = SDL_PeepEvents(batch, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
    taken.insert(taken.end(), batch, batch + got);
  return taken;
}

}  // namespace

double WindowPlatform::now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A start-up takes a few tens of milliseconds; one that has not shown a window after this never will.
constexpr std::chrono::milliseconds startupLimit{5000};

WindowPlatform::WindowPlatform() : pacing_(now()) {
  terminationSignals::start();
  StartupDeadline deadline(startupLimit);
  OpenedWindow opened = openGameWindow();
  // SDL's event queue exists from here on: a signal may push its wake-up event into it.
  terminationSignals::wakeWith(&wakeEventLoop);
  window_ = opened.window;
  picture_ = std::move(opened.picture);
  // Watching sets an event filter, and SDL drops every event still queued when a filter is set: the
  // window's first events (a close the desktop sent at once among them) are kept across it.
  std::vector<SDL_Event> early = takeQueuedEvents();
  x11Errors::watch(window_);
  for (SDL_Event& event : early) SDL_PushEvent(&event);
  pacing_.setFrameInterval(opened.frameIntervalMs);
  SDL_StartTextInput();
  SDL_PumpEvents();
  takeHostLocks();
  deadline.met();
}

// No SDL_Quit: on X11 it closes SDL's second connection (the one that wakes SDL_WaitEvent) with a sync,
// and a wake-up the server handled only after the window had gone then comes back as BadWindow, which
// Xlib's default handler turns into exit status 1 on a busy machine. The process ends right after this;
// the system closes the connections.
WindowPlatform::~WindowPlatform() {
  picture_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

// SDL learns the host's locks reliably only once the window has the focus, so they are taken again on
// focus (until the program writes the byte itself).
void WindowPlatform::takeHostLocks() {
  SDL_Keymod mod = SDL_GetModState();
  shiftFlags_.takeHostLocks(numLockBit | capsLockBit | scrollLockBit, (mod & KMOD_NUM ? numLockBit : 0) |
                                                                          (mod & KMOD_CAPS ? capsLockBit : 0) |
                                                                          (mod & KMOD_SCROLL ? scrollLockBit : 0));
}

void WindowPlatform::writeShiftFlags(uint8_t flags) { shiftFlags_.write(flags); }

bool WindowPlatform::quitRequested() const {
  return closed_ || x11Errors::windowGone() || terminationSignals::received() != 0;
}

void WindowPlatform::present(const DisplayMemory& memory) {
  memory_ = &memory;
  // Shown now unless keys are still waiting (their handling will draw again) or a frame went out less
  // than a refresh ago; a wait shows a held-back frame when its refresh comes.
  double t = now();
  if (keys_.empty() && pacing_.wanted(memory, t) && pacing_.mayShow(t)) showFrame(memory);
  if (redrawWanted_) redraw();
}

std::string WindowPlatform::takeKey() {
  drainEvents();
  return keys_.take(shiftFlags_.read());
}

void WindowPlatform::waitForKey() { serviceUntil(FramePacing::never, true); }

void WindowPlatform::waitPasses(long passes) {
  if (passes <= 0) return;
  serviceUntil(now() + busyWaitMs(passes), false);
}

void WindowPlatform::serviceUntil(double deadline, bool stopOnKey) {
  drainEvents();
  for (;;) {
    double t = now();
    bool keyWaiting = stopOnKey && !keys_.empty();
    if (memory_ && !keyWaiting && pacing_.wanted(*memory_, t) && pacing_.mayShow(t)) showFrame(*memory_);
    if (redrawWanted_) redraw();
    if (quitRequested() || keyWaiting) return;
    t = now();
    if (t >= deadline) return;
    double wake = memory_ ? std::min(deadline, pacing_.nextDue(*memory_, t)) : deadline;
    SDL_Event event;
    int got = wake == FramePacing::never
                  ? SDL_WaitEvent(&event)
                  : SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(std::ceil(wake - t), 1.0, 1e9)));
    if (got) {
      handleEvent(event);
      drainEvents();
    }
  }
}

void WindowPlatform::drainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

void WindowPlatform::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          takeHostLocks();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          redrawWanted_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) handlePointerPress(event.button.x, event.button.y);
      break;
    case SDL_TEXTINPUT:
      if (dropNextText_) {
        dropNextText_ = false;
        break;
      }
      // Everything printable arrives here, after the layout and Shift have been applied.
      for (char byte : cp437FromUtf8(event.text.text)) keys_.push(std::string(1, byte));
      break;
    default:
      break;
  }
}

void WindowPlatform::handleKeyDown(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  // A key-down comes before its own text, so a leftover keypad drop must not swallow this key's text.
  dropNextText_ = false;

  if (isFullscreenToggle(key)) {
    if (!event.key.repeat) toggleFullscreen();
    return;
  }
  if (uint8_t bit = lockBitFor(key.scancode)) {
    shiftFlags_.lockKeyDown(bit, event.key.repeat != 0);
    return;
  }
  // The keypad follows the program's NumLock bit, not the host's: the buffer translates it when the
  // program takes it, and the host's own text for it is dropped.
  if (auto pcKey = pcKeyFor(key)) {
    keys_.push(*pcKey);
    dropNextText_ = hostTypesTextFor(*pcKey);
  }
}

// SDL gives the point in window units; the picture is placed in the window's device pixels.
void WindowPlatform::handlePointerPress(int x, int y) {
  PixelSize window, drawable;
  SDL_GetWindowSize(window_, &window.width, &window.height);
  SDL_GetWindowSizeInPixels(window_, &drawable.width, &drawable.height);
  if (auto pixel = gamePixelAt(window, drawable, x, y)) keys_.push(*pixel);
}

void WindowPlatform::toggleFullscreen() {
  fullscreen_.toggle(window_);
  redrawWanted_ = true;
}

void WindowPlatform::showFrame(const DisplayMemory& memory) {
  double t = now();
  bool blink = pacing_.blinkOn(t);
  RowSpan rows = shown_.update(memory, blink);
  pacing_.shown(memory, blink, t);
  // Whether the whole window goes out is decided here: every row changed, or the window lost its contents.
  if (redrawWanted_) rows = allRows;
  redrawWanted_ = false;
  picture_->draw(shown_, rows);
}

void WindowPlatform::redraw() {
  redrawWanted_ = false;
  picture_->draw(shown_, allRows);
}

void WindowPlatform::finish(const DisplayMemory& memory) {
  endRunInWindow({.hide = [this] { SDL_HideWindow(window_); },
                  .show =
                      [this](const DisplayMemory& closing) {
                        drainEvents();
                        keys_.clear();
                        memory_ = &closing;
                        showFrame(closing);
                      },
                  .keyOrEnd = [this] { return !keys_.empty() || quitRequested(); },
                  .sleep = [this] { serviceUntil(FramePacing::never, true); }},
                 quitRequested(), memory);
  memory_ = nullptr;
}

}  // namespace crossnumber
