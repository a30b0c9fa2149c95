// The Wayland window's protocol side: start-up, dispatch, the wait and the buffers.
#include "WaylandPlatform.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <variant>

#include "SurfaceLayout.h"
#include "platform/ShownFrame.h"
#include "platform/WindowUnavailable.h"

namespace crossnumber {

namespace {

// A compositor answers in a millisecond; one that has not within this is not going to.
constexpr int answerTimeoutMs = 700;
constexpr int configureTimeoutMs = 1000;

}  // namespace

double WaylandPlatform::now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

WaylandPlatform::WaylandPlatform() : seats_(&now) {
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
}

// The window and its buffers go before the seats and outputs, and those before the connection.
WaylandPlatform::~WaylandPlatform() {
  window_.reset();
  pool_.reset();
  seats_.setCursor(nullptr);
  cursor_.reset();
}

void WaylandPlatform::lose(const std::string& cause) {
  if (lost_.empty()) lost_ = "the Wayland compositor: " + cause;
}

void WaylandPlatform::dispatch(WindowInput& input) {
  if (lost_.empty() && !connection_->dispatchPending()) lose(connection_->lostCause());
  if (auto locks = seats_.takeHostLocks()) input.hostLocks(numLockBit | capsLockBit, *locks);
  std::deque<SeatAction>& actions = seats_.actions(now());
  while (!actions.empty()) {
    SeatAction next = std::move(actions.front());
    actions.pop_front();
    if (const auto* press = std::get_if<SurfacePoint>(&next)) {
      if (auto pixel = window_->pixelAt(*press)) input.pointerPress(*pixel);
      continue;
    }
    input.keyAction(std::get<KeyAction>(next));
  }
  bool scaleChanged = scales_.takeChange();
  if (scaleChanged && !fractionalKnown_ && scales_.fractional120() > 0) {
    fractionalKnown_ = true;
    window_->firstScaleKnown();
  }
  if (window_->takeRedraw() | scaleChanged) input.redrawWanted();
}

void WaylandPlatform::wait(int timeoutMs, int wakeFd) {
  if (lost_.empty() && !connection_->wait(timeoutMs, wakeFd)) lose(connection_->lostCause());
}

void WaylandPlatform::hide() {
  window_->hide();
  connection_->dispatchPending();
}

// Draws the shown frame's `rows` (all of them after a resize) into a free buffer and sends it, once the
// compositor has asked for the next picture.
WindowProtocol::Drawn WaylandPlatform::draw(const ShownFrame& frame, RowSpan rows, bool whole) {
  if (!window_->configured()) return Drawn::notShown;
  SurfaceLayout layout =
      layoutFor(window_->size(), scales_.integerScale(), scales_.fractional120(), window_->hasBackground());
  // A new size or place for the same picture: the buffer shown stays.
  if (whole && rows.empty() && window_->holds(layout)) {
    window_->place(layout);
    return Drawn::sent;
  }
  if (whole) rows = allRows;
  if (rows.empty()) return Drawn::sent;
  // Until the compositor asks for the next picture the rows wait; a new size or scale goes out at once, so
  // that a window moved to another output never shows a frame of the old scale longer than it must.
  if (window_->framePending() && window_->holds(layout)) return Drawn::held;
  std::optional<ShmPool::Frame> taken = pool_->take(layout.buffer);
  if (!taken) return Drawn::held;
  RowSpan painted = joined(rows, taken->missing);
  PixelArea changed = painter_.paint(taken->pixels, layout.buffer, frame, painted);
  // The compositor's copy differs from this buffer in `rows` alone; the missing rows only catch the
  // buffer up with what is shown already.
  PicturePlacement placement = placePicture(layout.buffer);
  int fromY = changed.y;
  int toY = changed.y + changed.height;
  if (!coversAllRows(rows) && placement.scale > 0 && !coversAllRows(painted)) {
    fromY = placement.area.y + rows.first * placement.scale;
    toY = placement.area.y + (rows.last + 1) * placement.scale;
  }
  window_->show(pool_->send(taken->slot, rows), layout, fromY, toY);
  return Drawn::sent;
}

}  // namespace crossnumber
