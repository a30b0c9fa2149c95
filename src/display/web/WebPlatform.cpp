// The web page platform. Painting happens in the browser's animation frames while the game waits, so a
// burst of drawing becomes one frame; every wait and every empty poll gives the page back to the browser,
// so an idle game costs next to nothing.
#include "WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "../FrameRenderer.h"
#include "WebKeys.h"

namespace {

// The longest pause of an empty poll; a key typed meanwhile ends it at once.
constexpr int idleMs = 50;
// Half a period of the text-mode cursor and of blinking text.
constexpr double blinkHalfPeriodMs = 267;
// Keys beyond this many waiting are dropped, as a full type-ahead buffer would.
constexpr size_t keyBufferSize = 256;
// One busyWait pass, so that the title prompt's 1600 and 6000 passes are 160 and 600 ms.
constexpr double msPerPass = 0.1;

}  // namespace

// The page side. The canvas is the element with id "screen"; the lock states are read from each key event
// by a listener that runs before the keyboard callbacks (window, capture phase), since the event record
// handed to them does not carry getModifierState.
EM_JS(void, webAttachPage, (), {
  var canvas = document.getElementById('screen');
  Module.webCanvas = canvas;
  Module.webContext = canvas.getContext('2d', {alpha : false});
  Module.webHostLocks = -1;
  window.addEventListener(
      'keydown',
      function(event) {
        if (!event.getModifierState) return;
        Module.webHostLocks =
            (event.getModifierState('NumLock') ? 1 : 0) | (event.getModifierState('CapsLock') ? 2 : 0);
      },
      true);
});

EM_JS(int, webHostLocks, (), { return Module.webHostLocks; });

EM_JS(void, webPutFrame, (const void* rgba, int width, int height), {
  var image = Module.webImage;
  if (!image) image = Module.webImage = Module.webContext.createImageData(width, height);
  image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
  Module.webContext.putImageData(image, 0, 0);
});

// Sleeps up to `ms`, or until webWake is called (a key arrived).
EM_ASYNC_JS(void, webIdle, (int ms), {
  await new Promise(function(resolve) {
    var timer = setTimeout(resolve, ms);
    Module.webWake = function() {
      clearTimeout(timer);
      resolve();
    };
  });
  Module.webWake = null;
});

EM_JS(void, webWake, (), {
  if (Module.webWake) Module.webWake();
});

// Tells the page (and anyone watching it) that the run is over and the canvas holds its last screen.
EM_JS(void, webFinished, (), {
  Module.webCanvas.dataset.finished = 'true';
  Module.webCanvas.dispatchEvent(new CustomEvent('crossnumberfinished'));
});

WebPlatform::WebPlatform() : frame_(static_cast<size_t>(frameWidth) * frameHeight, 0) {
  started_ = emscripten_get_now();
  webAttachPage();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebPlatform::onKeyDown);
}

int WebPlatform::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
  return static_cast<WebPlatform*>(self)->handleKeyDown(*event);
}

int WebPlatform::onAnimationFrame(double, void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  platform.frameRequested_ = false;
  if (platform.memory_ && platform.frameWanted(*platform.memory_))
    platform.paint(*platform.memory_, platform.blinkPhase());
  return 0;  // one frame per request
}

// Returns whether the browser should leave the key alone (preventDefault): so for every key the game
// gets, which keeps Space, the arrows and the page keys from scrolling and "/" from opening a search.
bool WebPlatform::handleKeyDown(const EmscriptenKeyboardEvent& event) {
  // The lock bits start as the host keyboard has them at the first key, unless the program wrote them.
  if (!hostLocksTaken_) {
    int locks = webHostLocks();
    if (locks >= 0) {
      shiftFlags_ = static_cast<uint8_t>((shiftFlags_ & ~(numLockBit | capsLockBit)) | (locks & 1 ? numLockBit : 0) |
                                         (locks & 2 ? capsLockBit : 0));
      hostLocksTaken_ = true;
    }
  }
  WebKey key = translateKeyDown(event.code, event.key, {event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0});
  switch (key.kind) {
    case WebKey::Kind::none:
      return false;
    case WebKey::Kind::lock:
      if (!event.repeat) shiftFlags_ ^= key.lockBit;
      return false;
    case WebKey::Kind::bytes:
    case WebKey::Kind::keypad:
      if (keys_.size() < keyBufferSize) keys_.push_back({std::move(key.bytes), key.keypad});
      webWake();
      return true;
  }
  return false;
}

void WebPlatform::writeShiftFlags(uint8_t flags) {
  shiftFlags_ = flags;
  hostLocksTaken_ = true;
}

bool WebPlatform::blinkPhase() const {
  return static_cast<long long>((emscripten_get_now() - started_) / blinkHalfPeriodMs) % 2 == 0;
}

bool WebPlatform::frameWanted(const DisplayMemory& memory) const {
  if (memory.version != shownVersion_) return true;
  return memory.mode == ScreenMode::text0 && blinkPhase() != shownBlink_;
}

void WebPlatform::requestFrame() {
  if (frameRequested_ || !memory_ || !frameWanted(*memory_)) return;
  frameRequested_ = true;
  emscripten_request_animation_frame(&WebPlatform::onAnimationFrame, this);
}

// The frame is only asked for here; it is painted in the next animation frame, which comes while the
// game waits or polls.
void WebPlatform::present(const DisplayMemory& memory) {
  memory_ = &memory;
  requestFrame();
}

std::string WebPlatform::takeKey() {
  if (keys_.empty()) {
    requestFrame();
    webIdle(idleMs);
  }
  while (!keys_.empty()) {
    BufferedKey key = std::move(keys_.front());
    keys_.pop_front();
    if (key.keypad < 0) return key.bytes;
    std::string bytes = keypadBytes(key.keypad, shiftFlags_);
    if (!bytes.empty()) return bytes;
    // Keypad 5 without NumLock gives nothing: take the next key instead.
  }
  return "";
}

void WebPlatform::waitPasses(long passes) {
  if (passes <= 0) return;
  double deadline = emscripten_get_now() + static_cast<double>(passes) * msPerPass;
  for (;;) {
    double left = deadline - emscripten_get_now();
    if (left <= 0) return;
    requestFrame();
    // Short slices, so that a blinking text screen keeps its pace during a long wait.
    emscripten_sleep(static_cast<unsigned>(std::clamp(std::ceil(left), 1.0, static_cast<double>(idleMs))));
  }
}

void WebPlatform::paint(const DisplayMemory& memory, bool blinkOn) {
  renderFrame(memory, frame_, blinkOn);
  // 0xRRGGBB to the canvas's bytes R, G, B, A, read as one little-endian word.
  for (uint32_t& pixel : frame_) pixel = 0xFF000000u | (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
  webPutFrame(frame_.data(), frameWidth, frameHeight);
  shownVersion_ = memory.version;
  shownBlink_ = blinkOn;
}

// The last screen stays on the canvas, cursor shown, after the run has ended; nothing repaints it. From
// then on every key is the browser's (Tab to the page's controls, Enter to press them).
void WebPlatform::finish(const DisplayMemory& memory) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
  paint(memory, true);
  memory_ = nullptr;
  webFinished();
}
