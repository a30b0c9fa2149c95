// The Wayland platform: the event loop and its waits.
#include "WaylandPlatform.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <variant>

#include "SurfaceLayout.h"
#include "platform/BusyWait.h"
#include "platform/ShownFrame.h"
#include "platform/WindowUnavailable.h"
#include "platform/process/StartupDeadline.h"
#include "platform/process/TerminalHandoff.h"
#include "platform/process/TerminationSignals.h"

namespace crossnumber {

namespace {

// A compositor answers in a millisecond; one that has not within this is not going to.
constexpr int answerTimeoutMs = 700;
// A start-up takes a few tens of milliseconds; one that has not shown a window after this never will.
constexpr std::chrono::milliseconds startupLimit{5000};
constexpr int configureTimeoutMs = 1000;

// Written by the signal thread: it ends the poll. Never closed, since a signal may come at any moment
// until the process ends.
int signalWakeFd = -1;

void wakeEventLoop() {
  uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(signalWakeFd, &one, sizeof one);
}

}  // namespace

double WaylandPlatform::now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

WaylandPlatform::WaylandPlatform() : seats_(&now), pacing_(now()) {
  terminationSignals::start();
  StartupDeadline deadline(startupLimit);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) throw WindowUnavailable("no event descriptor");
  connection_ = std::make_unique<WaylandConnection>(answerTimeoutMs, std::vector<GlobalWatcher*>{&seats_, &scales_});
  try {
    pool_ = std::make_unique<ShmPool>(connection_->shm());
    cursor_ = std::make_unique<PointerCursor>(connection_->compositor(), connection_->shm(),
                                              [this] { return scales_.integerScale(); });
    seats_.setCursor(cursor_.get());
    // The outputs' modes and scales come before the window's first configure, which asks for them.
    window_ = std::make_unique<WaylandWindow>(*connection_, [this] {
      // An output at 1.5 says scale 2, the next whole one: the fractional scale, where the compositor
      // has said it, opens the window at the size that scale fills.
      if (scales_.fractional120() > 0) return firstLogicalSizeAtFraction(scales_.firstMode(), scales_.fractional120());
      return firstLogicalSize(scales_.firstMode(), scales_.firstScale());
    });
    scales_.follow(window_->surface(), connection_->fractionalScales());
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(configureTimeoutMs);
    while (!window_->configured()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0)
        throw WindowUnavailable("the compositor did not answer within " + std::to_string(configureTimeoutMs) +
                                " ms (the window's first configure)");
      if (!connection_->wait(static_cast<int>(left.count()), -1)) throw WindowUnavailable("the compositor hung up");
    }
  } catch (const WindowUnavailable& error) {
    throw WindowUnavailable("cannot use the Wayland display " + connection_->name() + ": " + error.what());
  }
  signalWakeFd = wakeFd_;
  terminationSignals::wakeWith(&wakeEventLoop);
  pacing_.setFrameInterval(scales_.frameIntervalMs());
  handleEvents();
  deadline.met();
}

// The window and its buffers go before the seats and outputs, and those before the connection.
WaylandPlatform::~WaylandPlatform() {
  window_.reset();
  pool_.reset();
  seats_.setCursor(nullptr);
  cursor_.reset();
}

bool WaylandPlatform::quitRequested() const {
  return lost_ || window_->closeWanted() || terminationSignals::received() != 0;
}

void WaylandPlatform::handleEvents() {
  if (!lost_ && !connection_->dispatchPending()) lost_ = true;
  if (auto locks = seats_.takeHostLocks()) shiftFlags_.takeHostLocks(numLockBit | capsLockBit, *locks);
  std::deque<SeatAction>& actions = seats_.actions(now());
  while (!actions.empty()) {
    SeatAction next = std::move(actions.front());
    actions.pop_front();
    if (const auto* press = std::get_if<SurfacePoint>(&next)) {
      if (auto pixel = window_->pixelAt(*press)) keys_.push(*pixel);
      continue;
    }
    KeyAction& action = std::get<KeyAction>(next);
    switch (action.kind) {
      case KeyAction::Kind::pcKey:
        keys_.push(action.key);
        break;
      case KeyAction::Kind::text:
        for (char byte : action.text) keys_.push(std::string(1, byte));
        break;
      case KeyAction::Kind::lockKey:
        shiftFlags_.lockKeyDown(action.lockBit, action.repeat);
        break;
      case KeyAction::Kind::fullscreen:
        window_->toggleFullscreen();
        break;
    }
  }
  bool scaleChanged = scales_.takeChange();
  if (scaleChanged && !fractionalKnown_ && scales_.fractional120() > 0) {
    fractionalKnown_ = true;
    window_->firstScaleKnown();
  }
  if (window_->takeRedraw() | scaleChanged) redrawWanted_ = true;
}

void WaylandPlatform::wait(double until) {
  // Idle: the frames due have gone out, so a keymap that came with them is compiled now.
  seats_.prepare();
  handleEvents();
  double t = now();
  until = std::min(until, seats_.nextRepeat());
  int timeout = until == FramePacing::never ? -1 : static_cast<int>(std::clamp(std::ceil(until - t), 0.0, 1e9));
  if (!lost_ && !connection_->wait(timeout, wakeFd_)) lost_ = true;
  if (lost_ && timeout != 0) {
    // Nothing will come from a lost connection: only a signal or the deadline ends the wait.
    pollfd wake{wakeFd_, POLLIN, 0};
    ::poll(&wake, 1, timeout);
  }
  handleEvents();
}

void WaylandPlatform::present(const DisplayMemory& memory) {
  memory_ = &memory;
  handleEvents();
  double t = now();
  if (keys_.empty() && pacing_.wanted(memory, t) && pacing_.mayShow(t)) showFrame(memory);
  if (redrawWanted_ || !waiting_.empty()) draw({});
}

std::string WaylandPlatform::takeKey() {
  handleEvents();
  return keys_.take(shiftFlags_.read());
}

void WaylandPlatform::waitForKey() { serviceUntil(FramePacing::never, true); }

void WaylandPlatform::waitPasses(long passes) {
  if (passes <= 0) return;
  serviceUntil(now() + busyWaitMs(passes), false);
}

void WaylandPlatform::serviceUntil(double deadline, bool stopOnKey) {
  handleEvents();
  for (;;) {
    double t = now();
    bool keyWaiting = stopOnKey && !keys_.empty();
    if (memory_ && !keyWaiting && pacing_.wanted(*memory_, t) && pacing_.mayShow(t)) showFrame(*memory_);
    if (redrawWanted_ || !waiting_.empty()) draw({});
    if (quitRequested() || keyWaiting) return;
    t = now();
    if (t >= deadline) return;
    wait(memory_ ? std::min(deadline, pacing_.nextDue(*memory_, t)) : deadline);
  }
}

void WaylandPlatform::showFrame(const DisplayMemory& memory) {
  double t = now();
  bool blink = pacing_.blinkOn(t);
  RowSpan rows = shown_.update(memory, blink);
  pacing_.shown(memory, blink, t);
  draw(rows);
}

// Draws the shown frame's `rows` (with those held back before, and all of them after a resize) into a
// free buffer and sends it; while the compositor holds every buffer they wait for its release.
void WaylandPlatform::draw(RowSpan rows) {
  if (lost_ || !window_->configured()) return;
  rows = joined(rows, waiting_);
  SurfaceLayout layout =
      layoutFor(window_->size(), scales_.integerScale(), scales_.fractional120(), window_->hasBackground());
  // A new size or place for the same picture: the buffer shown stays.
  if (redrawWanted_ && rows.empty() && window_->holds(layout)) {
    redrawWanted_ = false;
    window_->place(layout);
    return;
  }
  if (redrawWanted_) rows = allRows;
  waiting_ = {};
  redrawWanted_ = false;
  if (rows.empty()) return;
  // Until the compositor asks for the next picture the rows wait; a new size or scale goes out at once, so
  // that a window moved to another output never shows a frame of the old scale longer than it must.
  if (window_->framePending() && window_->holds(layout)) {
    waiting_ = rows;
    return;
  }
  std::optional<ShmPool::Frame> frame = pool_->take(layout.buffer);
  if (!frame) {
    waiting_ = rows;
    return;
  }
  RowSpan painted = joined(rows, frame->missing);
  PixelArea changed = painter_.paint(frame->pixels, layout.buffer, shown_, painted);
  // The compositor's copy differs from this buffer in `rows` alone; the missing rows only catch the
  // buffer up with what is shown already.
  PicturePlacement placement = placePicture(layout.buffer);
  int fromY = changed.y;
  int toY = changed.y + changed.height;
  if (!coversAllRows(rows) && placement.scale > 0 && !coversAllRows(painted)) {
    fromY = placement.area.y + rows.first * placement.scale;
    toY = placement.area.y + (rows.last + 1) * placement.scale;
  }
  window_->show(pool_->send(frame->slot, rows), layout, fromY, toY);
}

void WaylandPlatform::finish(const DisplayMemory& memory) {
  endRunInWindow({.hide =
                      [this] {
                        if (lost_) return;
                        window_->hide();
                        connection_->dispatchPending();
                      },
                  .show =
                      [this](const DisplayMemory& closing) {
                        handleEvents();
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
