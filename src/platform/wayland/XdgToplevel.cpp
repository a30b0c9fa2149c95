// The window's role through xdg-shell, framed by the compositor (xdg-decoration).
#include <wayland-client.h>

#include "Toplevel.h"
#include "WaylandConnection.h"
#include "xdg-decoration-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace crossnumber {

namespace {

// Gives a wl_surface its toplevel window role and asks the compositor to draw the frame. The
// constructor creates the role objects and makes the bufferless commit; everything later arrives
// through the two listeners. The toplevel's configure only stores size and states, and the
// surface's configure, which ends each such group, passes them to ToplevelEvents. The listeners
// hold a raw this, so the object must stay at one address while its proxies live.
class XdgToplevel : public Toplevel {
 public:
  XdgToplevel(WaylandConnection& connection, wl_surface* surface, ToplevelEvents& events)
      : events_(events), surface_(surface) {
    xdgSurface_ = xdg_wm_base_get_xdg_surface(connection.wmBase(), surface);
    xdg_surface_add_listener(xdgSurface_, &surfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_title(toplevel_, windowTitle);
    xdg_toplevel_set_app_id(toplevel_, appId);
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(connection.decorations(), toplevel_);
    // A preference only: the protocol leaves the final mode to the compositor.
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    // The first commit, without a buffer, asks for the first configure.
    wl_surface_commit(surface);
  }
  ~XdgToplevel() override {
    // Reverse order of creation, which the protocols require: the decoration goes before its
    // toplevel, and the role object before its xdg_surface. The wl_surface is not destroyed here.
    zxdg_toplevel_decoration_v1_destroy(decoration_);
    xdg_toplevel_destroy(toplevel_);
    xdg_surface_destroy(xdgSurface_);
  }

  // Only a request: fullscreen_ changes when a later configure lists the state. The null output
  // leaves the choice of monitor to the compositor.
  void setFullscreen(bool on) override {
    if (on)
      xdg_toplevel_set_fullscreen(toplevel_, nullptr);
    else
      xdg_toplevel_unset_fullscreen(toplevel_);
  }
  // Pending state, which takes effect with the surface's next commit; 0 in a dimension means no
  // minimum.
  void setMinimumSize(PixelSize size) override { xdg_toplevel_set_min_size(toplevel_, size.width, size.height); }
  void hide() override {
    // Committing a null buffer unmaps the window.
    wl_surface_attach(surface_, nullptr, 0, 0);
    wl_surface_commit(surface_);
  }

 private:
  ToplevelEvents& events_;
  wl_surface* surface_;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  // A width or height of 0 means the compositor leaves that dimension to the program.
  PixelSize suggested_;
  bool fullscreen_ = false;
  bool tiled_ = false;

  // Static because libwayland keeps the pointer to a listener table and does not copy it.
  static const xdg_surface_listener surfaceListener;
  static const xdg_toplevel_listener toplevelListener;
};

const xdg_surface_listener XdgToplevel::surfaceListener = {
    .configure =
        [](void* data, xdg_surface* surface, uint32_t serial) {
          auto* self = static_cast<XdgToplevel*>(data);
          self->events_.configured(self->suggested_, self->fullscreen_, self->tiled_);
          xdg_surface_ack_configure(surface, serial);
        },
};

const xdg_toplevel_listener XdgToplevel::toplevelListener = {
    .configure =
        [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array* states) {
          auto* self = static_cast<XdgToplevel*>(data);
          self->suggested_ = {width, height};
          // Each configure carries the full set of states, so one that is absent has ended.
          self->fullscreen_ = self->tiled_ = false;
          const auto* state = static_cast<const uint32_t*>(states->data);
          // The array's size is in bytes: 8 bytes hold two states.
          for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i) {
            if (state[i] == XDG_TOPLEVEL_STATE_FULLSCREEN) self->fullscreen_ = true;
            // Maximized counts as tiled, as does a single tiled edge.
            if (state[i] == XDG_TOPLEVEL_STATE_MAXIMIZED || state[i] == XDG_TOPLEVEL_STATE_TILED_LEFT ||
                state[i] == XDG_TOPLEVEL_STATE_TILED_RIGHT || state[i] == XDG_TOPLEVEL_STATE_TILED_TOP ||
                state[i] == XDG_TOPLEVEL_STATE_TILED_BOTTOM)
              self->tiled_ = true;
          }
        },
    .close = [](void* data, xdg_toplevel*) { static_cast<XdgToplevel*>(data)->events_.closeRequested(); },
    .configure_bounds = [](void*, xdg_toplevel*, int32_t, int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

}  // namespace

std::unique_ptr<Toplevel> serverDecoratedToplevel(WaylandConnection& connection, wl_surface* surface,
                                                  ToplevelEvents& events) {
  // Null tells the caller that one of the two globals is missing; nothing has been created on the
  // surface by then.
  if (!connection.wmBase() || !connection.decorations()) return nullptr;
  return std::make_unique<XdgToplevel>(connection, surface, events);
}

}  // namespace crossnumber
