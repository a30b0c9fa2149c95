// The connection, the registry and the wait.
#include "WaylandConnection.h"

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "fractional-scale-v1-client.h"
#include "platform/WindowUnavailable.h"
#include "platform/process/HostEnvironment.h"
#include "viewporter-client.h"
#include "xdg-decoration-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace crossnumber {

namespace {

// Why the display named `name` has no socket to connect to, or nothing. libwayland is not asked in these
// cases: it would print its own complaint first.
std::string socketProblem(const std::string& name) {
  std::string path = name;
  // An absolute name is the socket's own path; any other lies in the runtime directory, so
  // "wayland-1" under /run/user/1000 is /run/user/1000/wayland-1.
  if (name.front() != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!isSet(runtime)) return "XDG_RUNTIME_DIR is not set";
    path = std::string(runtime) + "/" + name;
  }
  if (!isSocket(path)) return "no socket at " + path;
  return {};
}

}  // namespace

// Runs while events are dispatched, first within the constructor's roundtrip and later for globals
// that appear. `data` is the connection given with the listener. Interfaces bound here never reach
// the watchers.
void WaylandConnection::onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                                 uint32_t version) {
  auto* self = static_cast<WaylandConnection*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    // Version 4 for damage in buffer coordinates.
    if (version >= 4)
      self->compositor_ = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    self->shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
    self->subcompositor_ =
        static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
  } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0) {
    self->viewporter_ = static_cast<wp_viewporter*>(wl_registry_bind(registry, name, &wp_viewporter_interface, 1));
  } else if (std::strcmp(interface, wp_fractional_scale_manager_v1_interface.name) == 0) {
    self->fractionalScales_ = static_cast<wp_fractional_scale_manager_v1*>(
        wl_registry_bind(registry, name, &wp_fractional_scale_manager_v1_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    // Static because libwayland keeps the pointer, not a copy. A ping is answered only when events
    // are dispatched, so a program that stops calling wait may be taken for hung.
    static const xdg_wm_base_listener listener = {
        .ping = [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }};
    // Binding above the offered version is a protocol error, which ends the connection: an offer
    // of 1 is bound at 1, one of 6 at 3.
    self->wmBase_ =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, std::min(version, 3u)));
    xdg_wm_base_add_listener(self->wmBase_, &listener, nullptr);
  } else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0) {
    self->decorations_ = static_cast<zxdg_decoration_manager_v1*>(
        wl_registry_bind(registry, name, &zxdg_decoration_manager_v1_interface, 1));
  } else {
    // The first watcher to take the global ends the search, so each global has at most one owner.
    for (GlobalWatcher* watcher : self->watchers_)
      if (watcher->globalAdded(registry, name, interface, version)) break;
  }
}

void WaylandConnection::onGlobalRemove(void* data, wl_registry*, uint32_t name) {
  // A removal carries only the number, not the interface, so all watchers are told and each must
  // pass over numbers it does not hold.
  for (GlobalWatcher* watcher : static_cast<WaylandConnection*>(data)->watchers_) watcher->globalRemoved(name);
}

WaylandConnection::WaylandConnection(int timeoutMs, std::vector<GlobalWatcher*> watchers)
    : watchers_(std::move(watchers)) {
  const char* named = std::getenv("WAYLAND_DISPLAY");
  name_ = isSet(named) ? named : "wayland-0";
  std::string display = "Wayland display " + name_;
  if (std::string problem = socketProblem(name_); !problem.empty())
    throw WindowUnavailable("cannot connect to the " + display + ": " + problem);
  // Given null, libwayland reads WAYLAND_DISPLAY itself and falls back to "wayland-0". The name
  // checked above follows the same rule, so that both mean the same socket.
  display_ = wl_display_connect(nullptr);
  if (!display_) throw WindowUnavailable("cannot connect to the " + display + ": nothing accepts connections");
  static const wl_registry_listener listener = {.global = &onGlobal, .global_remove = &onGlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);
  try {
    // The registry announces its globals before it answers the sync, so they are bound when this
    // returns. The first events of the objects bound meanwhile may come later and need another
    // roundtrip.
    roundtrip(timeoutMs, "its globals");
  } catch (const WindowUnavailable& error) {
    throw WindowUnavailable("cannot connect to the " + display + ": " + error.what());
  }
  // Only the first one missing is named. A compositor too old for version 4 was left unbound, so
  // it counts as missing here.
  const char* missing = !wmBase_       ? "xdg_wm_base (no desktop windows)"
                        : !compositor_ ? "wl_compositor version 4"
                        : !shm_        ? "wl_shm"
                                       : nullptr;
  if (missing) throw WindowUnavailable("cannot connect to the " + display + ": the compositor offers no " + missing);
}

WaylandConnection::~WaylandConnection() {
  // Every object goes before the disconnect, which frees the display they belong to. Whatever
  // others made on this connection must be gone earlier still, and xdg surfaces before their
  // xdg_wm_base.
  if (!display_) return;
  if (decorations_) zxdg_decoration_manager_v1_destroy(decorations_);
  if (wmBase_) xdg_wm_base_destroy(wmBase_);
  if (fractionalScales_) wp_fractional_scale_manager_v1_destroy(fractionalScales_);
  if (viewporter_) wp_viewporter_destroy(viewporter_);
  if (shm_) wl_shm_destroy(shm_);
  if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

bool WaylandConnection::lost() const { return wl_display_get_error(display_) != 0; }

std::string WaylandConnection::lostCause() const {
  int error = wl_display_get_error(display_);
  if (error == EPROTO) return "a protocol error";
  // An end of the connection with no error recorded is also told as a hang-up.
  if (error == 0 || error == EPIPE || error == ECONNRESET) return "the compositor hung up";
  return std::strerror(error);
}

bool WaylandConnection::dispatchPending() {
  if (wl_display_dispatch_pending(display_) < 0) return false;
  // Handlers may have queued requests, such as a pong, and these would otherwise stay unsent until
  // the next flush.
  wl_display_flush(display_);
  return !lost();
}

bool WaylandConnection::wait(int timeoutMs, int wakeFd) {
  // A read can be prepared only while the queue is empty, so events already queued are dispatched
  // first. Once prepared, it must be ended by either a read or a cancel on every path below, or
  // other readers of the display would block.
  while (wl_display_prepare_read(display_) != 0)
    if (wl_display_dispatch_pending(display_) < 0) return false;
  // A full socket (EAGAIN) is sent on by the next wait; a broken one shows in the poll.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    return false;
  }
  pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {wakeFd, POLLIN, 0}};
  int ready = ::poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
  // An error or hang-up is read as well, so that libwayland records why the connection ended. On a
  // timeout or an interrupted poll the read is cancelled and the result may still be true: true
  // does not mean that anything came.
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) {
    if (wl_display_read_events(display_) < 0) return false;
  } else {
    wl_display_cancel_read(display_);
  }
  if (wakeFd >= 0 && (fds[1].revents & POLLIN)) {
    uint64_t count;
    // Emptied so that the next poll does not return at once. An eventfd gives its whole count in
    // one read, so several wake-ups merge into one.
    [[maybe_unused]] ssize_t got = ::read(wakeFd, &count, sizeof count);
  }
  return dispatchPending();
}

void WaylandConnection::roundtrip(int timeoutMs, const char* what) {
  bool done = false;
  static const wl_callback_listener listener = {
      .done = [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
  wl_callback* callback = wl_display_sync(display_);
  wl_callback_add_listener(callback, &listener, &done);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done) {
    // Counted anew on each pass, so unrelated events cannot stretch the deadline: of 2000 ms, an
    // event after 1500 leaves 500. Less than a whole millisecond counts as none.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      // The callback points at `done` on this stack frame, so it is destroyed before each throw; a
      // late answer would otherwise write to a variable that is gone.
      wl_callback_destroy(callback);
      throw WindowUnavailable(std::string("the compositor did not answer within ") + std::to_string(timeoutMs) +
                              " ms (" + what + ")");
    }
    if (!wait(static_cast<int>(left.count()), -1)) {
      wl_callback_destroy(callback);
      throw WindowUnavailable(std::string("the compositor hung up") +
                              (wl_display_get_error(display_) == EPROTO ? " (a protocol error)" : ""));
    }
  }
  wl_callback_destroy(callback);
}

}  // namespace crossnumber
