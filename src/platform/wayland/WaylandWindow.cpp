// The surface, the libdecor frame and the viewport.
#include "WaylandWindow.h"

#include <libdecor.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>

#include "WaylandConnection.h"
#include "display/FrameRenderer.h"
#include "platform/window/WindowStartup.h"
#include "viewporter-client.h"

namespace crossnumber {

namespace {

constexpr const char* windowTitle = "The KELVANTRO Crossnumber";
// The desktop file's name, by which docks find the game's icon and name.
constexpr const char* appId = "crossnumber";

libdecor_interface decorInterface = {
    .error =
        [](libdecor*, libdecor_error, const char* message) {
          // A frame that cannot be made leaves a window without one, which still plays.
          std::fprintf(stderr, "crossnumber: window frame: %s\n", message);
        },
    .reserved0 = nullptr,
    .reserved1 = nullptr,
    .reserved2 = nullptr,
    .reserved3 = nullptr,
    .reserved4 = nullptr,
    .reserved5 = nullptr,
    .reserved6 = nullptr,
    .reserved7 = nullptr,
    .reserved8 = nullptr,
    .reserved9 = nullptr,
};

libdecor_frame_interface frameInterface = {
    .configure = [](libdecor_frame* frame, libdecor_configuration* configuration,
                    void* data) { static_cast<WaylandWindow*>(data)->configure(frame, configuration); },
    .close = [](libdecor_frame*, void* data) { static_cast<WaylandWindow*>(data)->close(); },
    .commit = [](libdecor_frame*, void* data) { static_cast<WaylandWindow*>(data)->commitRequested(); },
    .dismiss_popup = [](libdecor_frame*, const char*, void*) {},
    .reserved0 = nullptr,
    .reserved1 = nullptr,
    .reserved2 = nullptr,
    .reserved3 = nullptr,
    .reserved4 = nullptr,
    .reserved5 = nullptr,
    .reserved6 = nullptr,
    .reserved7 = nullptr,
    .reserved8 = nullptr,
    .reserved9 = nullptr,
};

}  // namespace

WaylandWindow::WaylandWindow(WaylandConnection& connection, PixelSize size)
    : connection_(connection), size_(size), windowedSize_(size) {
  surface_ = wl_compositor_create_surface(connection.compositor());
  if (connection.viewporter()) viewport_ = wp_viewporter_get_viewport(connection.viewporter(), surface_);
  decor_ = libdecor_new(connection.display(), &decorInterface);
  if (!decor_) throw WindowUnavailable("cannot make the window's frame");
  frame_ = libdecor_decorate(decor_, surface_, &frameInterface, this);
  if (!frame_) throw WindowUnavailable("cannot make the window's frame");
  libdecor_frame_set_title(frame_, windowTitle);
  libdecor_frame_set_app_id(frame_, appId);
  // Below 1x the digits would be shrunk unevenly, unless the screen itself is smaller.
  libdecor_frame_set_min_content_size(frame_, std::min(frameWidth, size.width), std::min(frameHeight, size.height));
  libdecor_frame_map(frame_);
}

WaylandWindow::~WaylandWindow() {
  if (frame_) libdecor_frame_unref(frame_);
  if (viewport_) wp_viewport_destroy(viewport_);
  if (surface_) wl_surface_destroy(surface_);
  if (decor_) libdecor_unref(decor_);
}

void WaylandWindow::configure(libdecor_frame* frame, libdecor_configuration* configuration) {
  int width = 0;
  int height = 0;
  libdecor_window_state state = LIBDECOR_WINDOW_STATE_NONE;
  if (!libdecor_configuration_get_window_state(configuration, &state)) state = LIBDECOR_WINDOW_STATE_NONE;
  bool fullscreen = state & LIBDECOR_WINDOW_STATE_FULLSCREEN;
  bool tiled =
      state & (LIBDECOR_WINDOW_STATE_MAXIMIZED | LIBDECOR_WINDOW_STATE_TILED_LEFT | LIBDECOR_WINDOW_STATE_TILED_RIGHT |
               LIBDECOR_WINDOW_STATE_TILED_TOP | LIBDECOR_WINDOW_STATE_TILED_BOTTOM);
  PixelSize size = fullscreen_ && !fullscreen ? windowedSize_ : size_;
  if (libdecor_configuration_get_content_size(configuration, frame, &width, &height) && width > 0 && height > 0)
    size = {width, height};
  if (!fullscreen && !tiled && !fullscreen_) windowedSize_ = size;
  fullscreen_ = fullscreen;
  libdecor_state* committed = libdecor_state_new(size.width, size.height);
  libdecor_frame_commit(frame, committed, configuration);
  libdecor_state_free(committed);
  size_ = size;
  configured_ = true;
  redraw_ = true;
}

void WaylandWindow::toggleFullscreen() {
  if (fullscreen_) {
    libdecor_frame_unset_fullscreen(frame_);
  } else {
    windowedSize_ = size_;
    libdecor_frame_set_fullscreen(frame_, nullptr);
  }
}

void WaylandWindow::show(wl_buffer* buffer, int bufferScale, bool viewport, int fromY, int toY, int width) {
  wl_surface_attach(surface_, buffer, 0, 0);
  wl_surface_set_buffer_scale(surface_, bufferScale);
  if (viewport_) {
    if (viewport)
      wp_viewport_set_destination(viewport_, size_.width, size_.height);
    else
      wp_viewport_set_destination(viewport_, -1, -1);
  }
  if (toY > fromY) wl_surface_damage_buffer(surface_, 0, fromY, width, toY - fromY);
  wl_surface_commit(surface_);
}

void WaylandWindow::hide() {
  wl_surface_attach(surface_, nullptr, 0, 0);
  wl_surface_commit(surface_);
  libdecor_frame_set_visibility(frame_, false);
}

}  // namespace crossnumber
