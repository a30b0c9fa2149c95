// The desktop window's loop and its waits.
#include "WindowLoop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/BusyWait.h"
#include "platform/WindowUnavailable.h"
#include "platform/process/StartupDeadline.h"
#include "platform/process/TerminalHandoff.h"
#include "platform/process/TerminationSignals.h"

namespace crossnumber {

namespace {

// A start-up takes a few tens of milliseconds; one that has not shown a window after this never will.
constexpr std::chrono::milliseconds startupLimit{5000};

// Written by the signal thread: it ends the protocol's wait. Never closed, since a signal may come at
// any moment until the process ends.
int signalWakeFd = -1;

void wakeEventLoop() {
  uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(signalWakeFd, &one, sizeof one);
}

RowSpan joinedRows(RowSpan a, RowSpan b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.first, b.first), std::max(a.last, b.last)};
}

}  // namespace

double WindowLoop::steadyNow() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

WindowLoop::WindowLoop(const Opener& open) : now_(&steadyNow), pacing_(steadyNow()) {
  terminationSignals::start();
  StartupDeadline deadline(startupLimit);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) throw WindowUnavailable("no event descriptor");
  protocol_ = open();
  signalWakeFd = wakeFd_;
  terminationSignals::wakeWith(&wakeEventLoop);
  pacing_.setFrameInterval(protocol_->frameIntervalMs());
  handleEvents();
  deadline.met();
}

WindowLoop::WindowLoop(std::unique_ptr<WindowProtocol> protocol, double (*clock)())
    : now_(clock),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      protocol_(std::move(protocol)),
      pacing_(clock(), protocol_->frameIntervalMs()) {}

// The wake-up descriptor stays open while the signal thread may write it (see signalWakeFd).
WindowLoop::~WindowLoop() {
  protocol_.reset();
  if (wakeFd_ >= 0 && wakeFd_ != signalWakeFd) ::close(wakeFd_);
}

bool WindowLoop::quitRequested() const {
  return !protocol_->lostConnection().empty() || protocol_->closeWanted() || terminationSignals::received() != 0;
}

void WindowLoop::keyAction(const KeyAction& action) {
  ++inputsTaken_;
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
      protocol_->toggleFullscreen();
      redrawWanted_ = true;
      break;
  }
}

void WindowLoop::pointerPress(GamePixel pixel) {
  ++inputsTaken_;
  keys_.push(pixel);
}

void WindowLoop::redrawWanted() {
  ++inputsTaken_;
  redrawWanted_ = true;
}

void WindowLoop::handleEvents() { protocol_->dispatch(*this); }

void WindowLoop::wait(double until) {
  protocol_->idle();
  uint64_t before = inputsTaken_;
  handleEvents();
  // Nothing will come from a lost connection: the run ends without waiting. What came just now (read
  // with a reply, or made ready while idle) is looked at before sleeping.
  if (quitRequested() || inputsTaken_ != before) return;
  double t = now_();
  until = std::min(until, protocol_->nextDue());
  int timeout = until == FramePacing::never ? -1 : static_cast<int>(std::clamp(std::ceil(until - t), 0.0, 1e9));
  protocol_->wait(timeout, wakeFd_);
  handleEvents();
}

void WindowLoop::present(const DisplayMemory& memory) {
  memory_ = &memory;
  handleEvents();
  // Shown now unless keys are still waiting (their handling will draw again) or a frame went out less
  // than a refresh ago; a wait shows a held-back frame when its refresh comes.
  double t = now_();
  if (keys_.empty() && pacing_.wanted(memory, t) && pacing_.mayShow(t)) showFrame(memory);
  if (redrawWanted_ || !waiting_.empty()) draw({});
}

std::string WindowLoop::takeKey() {
  handleEvents();
  return keys_.take(shiftFlags_.read());
}

void WindowLoop::waitForKey() { serviceUntil(FramePacing::never, true); }

void WindowLoop::waitPasses(long passes) {
  if (passes <= 0) return;
  serviceUntil(now_() + busyWaitMs(passes), false);
}

void WindowLoop::serviceUntil(double deadline, bool stopOnKey) {
  handleEvents();
  for (;;) {
    double t = now_();
    bool keyWaiting = stopOnKey && !keys_.empty();
    if (memory_ && !keyWaiting && pacing_.wanted(*memory_, t) && pacing_.mayShow(t)) showFrame(*memory_);
    if (redrawWanted_ || !waiting_.empty()) draw({});
    if (quitRequested() || keyWaiting) return;
    t = now_();
    if (t >= deadline) return;
    wait(memory_ ? std::min(deadline, pacing_.nextDue(*memory_, t)) : deadline);
  }
}

void WindowLoop::showFrame(const DisplayMemory& memory) {
  double t = now_();
  bool blink = pacing_.blinkOn(t);
  RowSpan rows = shown_.update(memory, blink);
  pacing_.shown(memory, blink, t);
  draw(rows);
}

// Draws the shown frame's `rows` with those held back before, and all of them after the window lost its
// contents; while the display holds every buffer they wait for the next call.
void WindowLoop::draw(RowSpan rows) {
  if (!protocol_->lostConnection().empty()) return;
  rows = joinedRows(rows, waiting_);
  bool whole = redrawWanted_;
  waiting_ = {};
  redrawWanted_ = false;
  switch (protocol_->draw(shown_, rows, whole)) {
    case WindowProtocol::Drawn::sent:
      break;
    case WindowProtocol::Drawn::held:
      waiting_ = whole ? allRows : rows;
      break;
    case WindowProtocol::Drawn::notShown:
      redrawWanted_ = whole;
      waiting_ = rows;
      break;
  }
}

void WindowLoop::finish(const DisplayMemory& memory) {
  endRunInWindow({.hide =
                      [this] {
                        if (protocol_->lostConnection().empty()) protocol_->hide();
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
