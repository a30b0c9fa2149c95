// The SDL2 window platform. The display memory is rendered into a 640x480 picture and blitted, scaled by
// a whole factor, onto the window's own surface (no renderer, no GPU): that keeps start-up short and the
// memory small. All waiting is done in SDL_WaitEventTimeout, so an idle game sleeps.
#include "WindowPlatform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "../Cp437.h"
#include "../FrameRenderer.h"
#include "../Palette.h"
#include "../TerminalCopy.h"
#include "platform/window/TerminalQuery.h"

namespace {

volatile std::sig_atomic_t signalled = 0;

extern "C" void onTerminationSignal(int) { signalled = 1; }

// The longest single sleep: a signal or a closed window is noticed within this time.
constexpr int longestSleepMs = 50;
// Half a period of the text-mode cursor and blinking text.
constexpr auto blinkHalfPeriod = std::chrono::milliseconds(267);
// Keys beyond this many waiting are dropped, as a full type-ahead buffer would.
constexpr size_t keyBufferSize = 256;

constexpr uint8_t numLockBit = 0x20;
constexpr uint8_t capsLockBit = 0x40;
constexpr uint8_t scrollLockBit = 0x10;

std::string twoByte(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

struct KeypadKey {
  SDL_Scancode scancode;
  char digit;    // with NumLock on
  int scanCode;  // with NumLock off; 0 gives nothing
};

constexpr KeypadKey keypadKeys[] = {
    {SDL_SCANCODE_KP_8, '8', 72},      {SDL_SCANCODE_KP_2, '2', 80}, {SDL_SCANCODE_KP_4, '4', 75},
    {SDL_SCANCODE_KP_6, '6', 77},      {SDL_SCANCODE_KP_7, '7', 71}, {SDL_SCANCODE_KP_1, '1', 79},
    {SDL_SCANCODE_KP_9, '9', 73},      {SDL_SCANCODE_KP_3, '3', 81}, {SDL_SCANCODE_KP_0, '0', 82},
    {SDL_SCANCODE_KP_PERIOD, '.', 83}, {SDL_SCANCODE_KP_5, '5', 0},
};

// Keypad keys that give the same character whatever the lock state.
constexpr std::pair<SDL_Scancode, char> keypadCharacters[] = {
    {SDL_SCANCODE_KP_DIVIDE, '/'}, {SDL_SCANCODE_KP_MULTIPLY, '*'}, {SDL_SCANCODE_KP_MINUS, '-'},
    {SDL_SCANCODE_KP_PLUS, '+'},   {SDL_SCANCODE_KP_ENTER, '\r'},
};

constexpr std::pair<SDL_Scancode, int> cursorBlock[] = {
    {SDL_SCANCODE_UP, 72},     {SDL_SCANCODE_DOWN, 80},   {SDL_SCANCODE_LEFT, 75},   {SDL_SCANCODE_RIGHT, 77},
    {SDL_SCANCODE_HOME, 71},   {SDL_SCANCODE_END, 79},    {SDL_SCANCODE_PAGEUP, 73}, {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_INSERT, 82}, {SDL_SCANCODE_DELETE, 83},
};

// Keys with a control character; their host text (if any) is never sent by SDL.
constexpr std::pair<SDL_Keycode, char> controlKeys[] = {
    {SDLK_RETURN, '\r'},
    {SDLK_ESCAPE, 27},
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},
};

// Decodes one UTF-8 character; returns 0xFFFD for a malformed sequence.
char32_t nextCharacter(const unsigned char*& p) {
  unsigned char c = *p++;
  int length = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (length < 0) return 0xFFFD;
  char32_t code = length == 0 ? c : c & (0x3F >> length);
  for (int i = 0; i < length; ++i) {
    if ((*p & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (*p++ & 0x3F);
  }
  return code;
}

int sleepMs(std::chrono::steady_clock::duration remaining) {
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, longestSleepMs));
}

}  // namespace

WindowPlatform::WindowPlatform() : indices_(static_cast<size_t>(frameWidth) * frameHeight, 0) {
  // These name the display to connect to; they are read only to say why no window could be opened.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) throw WindowUnavailable("no display (DISPLAY is not set)");

  // Our own handlers: they only set a flag, which every wait looks at within longestSleepMs.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  // No restart, so a signal cuts a sleep short; a second signal ends the process at once.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A puzzle that waits for the player should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Only the drivers of the displays that are named: otherwise SDL falls back to an invisible offscreen
  // display, and a Wayland attempt without a compositor prints its own complaint.
  bool haveX11 = x11 && *x11;
  bool haveWayland = wayland && *wayland;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, haveX11 && haveWayland ? "x11,wayland" : haveX11 ? "x11" : "wayland");
  // Only video: with joysticks open SDL would poll instead of sleeping.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string cause = haveX11 && haveWayland ? std::string("SDL: ") + SDL_GetError()
                        : haveX11              ? std::string("cannot connect to the X display ") + x11
                                               : std::string("cannot connect to the Wayland display ") + wayland;
    throw WindowUnavailable("no display (" + cause + ")");
  }

  SDL_Rect usable{0, 0, frameWidth, frameHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  int scale = std::max(1, std::min(usable.w / frameWidth, usable.h / frameHeight));
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    frameInterval_ = std::chrono::microseconds(1000000 / mode.refresh_rate);

  window_ = SDL_CreateWindow("The KELVANTRO Crossnumber", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             frameWidth * scale, frameHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    std::string reason = SDL_GetError();
    SDL_Quit();
    throw WindowUnavailable("SDL_CreateWindow failed: " + reason);
  }
  SDL_SetWindowMinimumSize(window_, frameWidth / 2, frameHeight / 2);
  SDL_StartTextInput();
  SDL_PumpEvents();
  takeHostLocks();
}

// No SDL_Quit: on X11 it closes SDL's second connection (the one that wakes SDL_WaitEventTimeout) with a
// sync, and a wake-up the server handled only after the window had gone then comes back as BadWindow,
// which Xlib's default handler turns into exit status 1 on a busy machine. The process ends right after
// this; the system closes the connections.
WindowPlatform::~WindowPlatform() {
  if (window_) SDL_DestroyWindow(window_);
}

// The lock bits start as the host keyboard has them. SDL learns the host's locks reliably only once the
// window has the focus, so they are taken again on focus until the program writes the byte itself.
void WindowPlatform::takeHostLocks() {
  SDL_Keymod mod = SDL_GetModState();
  uint8_t locks =
      (mod & KMOD_NUM ? numLockBit : 0) | (mod & KMOD_CAPS ? capsLockBit : 0) | (mod & KMOD_SCROLL ? scrollLockBit : 0);
  shiftFlags_ = static_cast<uint8_t>((shiftFlags_ & ~(numLockBit | capsLockBit | scrollLockBit)) | locks);
}

void WindowPlatform::writeShiftFlags(uint8_t flags) {
  shiftFlags_ = flags;
  programWroteFlags_ = true;
}

bool WindowPlatform::quitRequested() const { return closed_ || signalled; }

bool WindowPlatform::blinkPhase() const { return ((Clock::now() - started_) / blinkHalfPeriod) % 2 == 0; }

bool WindowPlatform::frameWanted(const DisplayMemory& memory) const {
  if (memory.version != shownVersion_) return true;
  return memory.mode == ScreenMode::text0 && blinkPhase() != shownBlink_;
}

void WindowPlatform::present(const DisplayMemory& memory) {
  memory_ = &memory;
  if (frameWanted(memory)) framePending_ = true;
  // Show it now unless keys are still waiting (their handling will draw again) or a frame went out less
  // than a refresh ago; serviceUntil shows a pending frame before it sleeps past the next refresh.
  if (framePending_ && keys_.empty() && Clock::now() >= nextFrameAt_) showFrame(memory);
  if (redrawWanted_) blit();
}

std::string WindowPlatform::takeKey() {
  if (keys_.empty()) serviceUntil(Clock::now() + std::chrono::milliseconds(longestSleepMs), true);
  while (!keys_.empty()) {
    BufferedKey key = std::move(keys_.front());
    keys_.pop_front();
    if (key.keypad < 0) return key.bytes;
    const KeypadKey& keypad = keypadKeys[key.keypad];
    if (shiftFlags_ & numLockBit) return std::string(1, keypad.digit);
    if (keypad.scanCode != 0) return twoByte(keypad.scanCode);
    // Keypad 5 without NumLock gives nothing: take the next key instead.
  }
  return "";
}

// One pass is 0.1 ms, so the title prompt's 1600 and 6000 passes are 160 and 600 ms.
void WindowPlatform::waitPasses(long passes) {
  if (passes <= 0) return;
  serviceUntil(Clock::now() + std::chrono::microseconds(passes * 100), false);
}

void WindowPlatform::serviceUntil(Clock::time_point deadline, bool stopOnKey) {
  drainEvents();
  for (;;) {
    if (memory_ && frameWanted(*memory_)) framePending_ = true;
    auto now = Clock::now();
    if (framePending_ && memory_ && now >= nextFrameAt_ && !(stopOnKey && !keys_.empty())) showFrame(*memory_);
    if (redrawWanted_) blit();
    if (quitRequested() || (stopOnKey && !keys_.empty())) return;
    now = Clock::now();
    if (now >= deadline) return;
    auto wake = deadline;
    if (framePending_) wake = std::min(wake, nextFrameAt_);
    if (memory_ && memory_->mode == ScreenMode::text0) {
      auto sinceStart = now - started_;
      wake = std::min(wake, started_ + (sinceStart / blinkHalfPeriod + 1) * blinkHalfPeriod);
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max(1, sleepMs(wake - now)))) {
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
          if (!programWroteFlags_) takeHostLocks();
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
    case SDL_TEXTINPUT:
      if (dropNextText_) {
        dropNextText_ = false;
        break;
      }
      handleText(event.text.text);
      break;
    default:
      break;
  }
}

void WindowPlatform::handleKeyDown(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  // A key-down comes before its own text, so a leftover keypad drop must not swallow this key's text.
  dropNextText_ = false;

  if (key.scancode == SDL_SCANCODE_F11 ||
      ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT))) {
    if (!event.key.repeat) toggleFullscreen();
    return;
  }
  if (key.scancode == SDL_SCANCODE_NUMLOCKCLEAR || key.scancode == SDL_SCANCODE_CAPSLOCK ||
      key.scancode == SDL_SCANCODE_SCROLLLOCK) {
    if (event.key.repeat) return;
    uint8_t bit = key.scancode == SDL_SCANCODE_NUMLOCKCLEAR ? numLockBit
                  : key.scancode == SDL_SCANCODE_CAPSLOCK   ? capsLockBit
                                                            : scrollLockBit;
    shiftFlags_ ^= bit;
    return;
  }
  // The keypad follows the program's NumLock bit, not the host's (see takeKey); the host's text for it
  // is dropped.
  for (size_t i = 0; i < std::size(keypadKeys); ++i) {
    if (key.scancode != keypadKeys[i].scancode) continue;
    pushKey("", static_cast<int>(i));
    dropNextText_ = true;
    return;
  }
  for (const auto& [scancode, character] : keypadCharacters) {
    if (key.scancode != scancode) continue;
    pushKey(std::string(1, character));
    dropNextText_ = character != '\r';
    return;
  }
  for (const auto& [scancode, code] : cursorBlock)
    if (key.scancode == scancode) return pushKey(twoByte(code));
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F10)
    return pushKey(twoByte(59 + (key.scancode - SDL_SCANCODE_F1)));
  for (const auto& [sym, character] : controlKeys)
    if (key.sym == sym) return pushKey(std::string(1, character));
  // Everything printable arrives as SDL_TEXTINPUT, after the layout and Shift have been applied.
}

void WindowPlatform::handleText(const char* utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    char32_t character = nextCharacter(p);
    if (auto byte = unicodeToCp437(character)) pushKey(std::string(1, static_cast<char>(*byte)));
  }
}

void WindowPlatform::pushKey(std::string key, int keypad) {
  if (keys_.size() < keyBufferSize) keys_.push_back({std::move(key), keypad});
}

void WindowPlatform::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  redrawWanted_ = true;
}

void WindowPlatform::showFrame(const DisplayMemory& memory) {
  shownBlink_ = blinkPhase();
  int firstRow = 0;
  int lastRow = frameHeight - 1;
  if (memory.mode == ScreenMode::graphics12 && shownMode_ == ScreenMode::graphics12 && !redrawWanted_) {
    // Graphics frames often change a few rows only (the title's blinking prompt): find and send just those.
    firstRow = frameHeight;
    lastRow = -1;
    for (int y = 0; y < frameHeight; ++y) {
      const uint8_t* from = &memory.pixels[static_cast<size_t>(y) * frameWidth];
      uint8_t* to = &indices_[static_cast<size_t>(y) * frameWidth];
      if (std::memcmp(from, to, frameWidth) == 0) continue;
      for (int x = 0; x < frameWidth; ++x) to[x] = from[x] & 15;
      firstRow = std::min(firstRow, y);
      lastRow = y;
    }
  } else {
    renderFrameIndices(memory, indices_, shownBlink_);
    redrawWanted_ = true;
  }
  shownMode_ = memory.mode;
  shownVersion_ = memory.version;
  framePending_ = false;
  nextFrameAt_ = Clock::now() + frameInterval_;
  if (redrawWanted_)
    blit();
  else if (firstRow <= lastRow)
    blit(firstRow, lastRow);
}

// The picture at the largest whole factor that fits, centred on black; a window smaller than the picture
// gets it shrunk to fit, so nothing is ever cut off. The scaling is done here, nearest neighbour, straight
// from the palette indices into the window's surface: no full-colour copy of the frame is kept. Source
// rows firstRow to lastRow are sent; the whole window (bars included) when it lost its contents.
void WindowPlatform::blit(int firstRow, int lastRow) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  int scale = std::min(surface->w / frameWidth, surface->h / frameHeight);
  bool whole = redrawWanted_ || scale < 1 || surface != lastSurface_ || surface->w != lastSurfaceWidth_ ||
               surface->h != lastSurfaceHeight_ || (firstRow == 0 && lastRow == frameHeight - 1);
  redrawWanted_ = false;
  lastSurface_ = surface;
  lastSurfaceWidth_ = surface->w;
  lastSurfaceHeight_ = surface->h;
  if (whole) {
    firstRow = 0;
    lastRow = frameHeight - 1;
  }
  SDL_Rect target;
  if (scale >= 1) {
    target = {(surface->w - frameWidth * scale) / 2, (surface->h - frameHeight * scale) / 2, frameWidth * scale,
              frameHeight * scale};
  } else {
    int w = std::max(1, std::min(surface->w, surface->h * frameWidth / frameHeight));
    int h = std::max(1, w * frameHeight / frameWidth);
    target = {(surface->w - w) / 2, (surface->h - h) / 2, w, h};
  }
  Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  SDL_Rect bars[] = {{0, 0, surface->w, target.y},
                     {0, target.y + target.h, surface->w, surface->h - target.y - target.h},
                     {0, target.y, target.x, target.h},
                     {target.x + target.w, target.y, surface->w - target.x - target.w, target.h}};
  if (whole)
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);

  // The 16 colours in the surface's own pixel format (little-endian host: the low bytes come first).
  int bytes = surface->format->BytesPerPixel;
  Uint32 colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = SDL_MapRGB(surface->format, (palette[i] >> 16) & 0xFF, (palette[i] >> 8) & 0xFF, palette[i] & 0xFF);
  sourceColumns_.resize(static_cast<size_t>(target.w));
  for (int x = 0; x < target.w; ++x) sourceColumns_[x] = x * frameWidth / target.w;
  scaledRow_.resize(static_cast<size_t>(target.w) * bytes);

  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  int builtFor = -1;
  // With a whole factor, source row r covers target rows r*scale to r*scale+scale-1.
  int fromY = whole ? 0 : firstRow * scale;
  int toY = whole ? target.h : (lastRow + 1) * scale;
  for (int y = fromY; y < toY; ++y) {
    int sourceY = y * frameHeight / target.h;
    if (sourceY != builtFor) {
      const uint8_t* source = &indices_[static_cast<size_t>(sourceY) * frameWidth];
      uint8_t* out = scaledRow_.data();
      if (bytes == 4) {
        for (int x = 0; x < target.w; ++x, out += 4) std::memcpy(out, &colours[source[sourceColumns_[x]]], 4);
      } else {
        for (int x = 0; x < target.w; ++x, out += bytes) std::memcpy(out, &colours[source[sourceColumns_[x]]], bytes);
      }
      builtFor = sourceY;
    }
    std::memcpy(pixels + static_cast<size_t>(target.y + y) * surface->pitch + static_cast<size_t>(target.x) * bytes,
                scaledRow_.data(), scaledRow_.size());
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_Rect changed{target.x, target.y + fromY, target.w, toY - fromY};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  }
}

void WindowPlatform::finish(const DisplayMemory& memory) {
  // A window the player closed (or a signal) is not shown again; otherwise the closing screen goes up.
  if (!quitRequested()) {
    drainEvents();
    showFrame(memory);
  } else {
    SDL_HideWindow(window_);
  }
  memory_ = nullptr;
  // The window goes when the program ends: leave the closing screen on the user's terminal.
  if (isatty(STDOUT_FILENO)) {
    std::string copy = terminalCopy(memory, queryTerminal(STDOUT_FILENO));
    const char* data = copy.data();
    size_t left = copy.size();
    while (left > 0) {
      ssize_t written = ::write(STDOUT_FILENO, data, left);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      data += written;
      left -= static_cast<size_t>(written);
    }
  }
}
