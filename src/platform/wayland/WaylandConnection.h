// The connection to the compositor and its registry: the globals the window needs, bound with a
// deadline (a compositor that hangs up, never answers or offers no desktop windows is told in one line),
// the seats and outputs handed to whoever watches them, and the one wait of the program: a poll on the
// connection and on a wake-up descriptor, dispatching whatever came.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct wl_compositor;
struct wl_display;
struct wl_registry;
struct wl_shm;
struct wl_subcompositor;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;

namespace crossnumber {

// Someone who binds globals of an interface of theirs (seats, outputs) as they come and go.
class GlobalWatcher {
 public:
  virtual ~GlobalWatcher() = default;
  // Returns whether it took the global.
  virtual bool globalAdded(wl_registry* registry, uint32_t name, const char* interface, uint32_t version) = 0;
  virtual void globalRemoved(uint32_t name) = 0;
};

class WaylandConnection {
 public:
  // Connects to the display WAYLAND_DISPLAY names and binds the globals within `timeoutMs`, or throws
  // WindowUnavailable. The watchers are told of every seat and output, now and later.
  WaylandConnection(int timeoutMs, std::vector<GlobalWatcher*> watchers);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* display() const { return display_; }
  // The display's name, as WAYLAND_DISPLAY gives it.
  const std::string& name() const { return name_; }
  wl_compositor* compositor() const { return compositor_; }
  wl_shm* shm() const { return shm_; }
  // These may be missing (null).
  wl_subcompositor* subcompositor() const { return subcompositor_; }
  xdg_wm_base* wmBase() const { return wmBase_; }
  // Offered where the compositor draws the windows' frames itself.
  zxdg_decoration_manager_v1* decorations() const { return decorations_; }
  wp_viewporter* viewporter() const { return viewporter_; }
  // A fractional scale needs a viewport to say the surface's size: none without one.
  wp_fractional_scale_manager_v1* fractionalScales() const { return viewporter_ ? fractionalScales_ : nullptr; }

  // Waits until the compositor has answered everything asked so far, or throws WindowUnavailable
  // naming `what` after `timeoutMs`.
  void roundtrip(int timeoutMs, const char* what);
  // Sends what is asked, waits up to `timeoutMs` (negative: without end) for events or for `wakeFd`
  // (-1 for none), and dispatches them. Returns false once the connection is lost.
  bool wait(int timeoutMs, int wakeFd);
  // Dispatches events already read, and sends what is asked, without waiting.
  bool dispatchPending();
  bool lost() const;
  // Why the connection went, for the player: a protocol error, or the system's word for the socket's end.
  std::string lostCause() const;

 private:
  static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void onGlobalRemove(void* data, wl_registry* registry, uint32_t name);

  std::string name_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractionalScales_ = nullptr;
  std::vector<GlobalWatcher*> watchers_;
};

}  // namespace crossnumber
