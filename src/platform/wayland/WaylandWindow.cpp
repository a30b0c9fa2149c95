// The surface, the libdecor frame and the viewport.
#include "WaylandWindow.h"

#include <libdecor.h>
#include <sys/mman.h>
#include <unistd.h>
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
  picture_ = surface_;
  if (connection.viewporter() && connection.subcompositor()) makeBackground();
  if (connection.viewporter()) viewport_ = wp_viewporter_get_viewport(connection.viewporter(), picture_);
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

// The black background and the picture's surface above it. The background is the middle pixel of a
// black 3x3 buffer stretched to the window's size: a compositor that filters while it stretches then
// finds black on every side of it, where a single pixel's edges would fade into the desktop.
void WaylandWindow::makeBackground() {
  int fd = ::memfd_create("crossnumber-background", MFD_CLOEXEC);
  if (fd < 0) return;
  constexpr int side = 3;
  const uint32_t black[side * side] = {};
  if (::write(fd, black, sizeof black) != static_cast<ssize_t>(sizeof black)) {
    ::close(fd);
    return;
  }
  wl_shm_pool* pool = wl_shm_create_pool(connection_.shm(), fd, sizeof black);
  background_ = wl_shm_pool_create_buffer(pool, 0, side, side, side * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  ::close(fd);
  backgroundViewport_ = wp_viewporter_get_viewport(connection_.viewporter(), surface_);
  wp_viewport_set_source(backgroundViewport_, wl_fixed_from_int(1), wl_fixed_from_int(1), wl_fixed_from_int(1),
                         wl_fixed_from_int(1));
  picture_ = wl_compositor_create_surface(connection_.compositor());
  pictureSubsurface_ = wl_subcompositor_get_subsurface(connection_.subcompositor(), picture_, surface_);
  // The picture's frames go out on its own commits; only a move waits for the window's.
  wl_subsurface_set_desync(pictureSubsurface_);
  // Keys and the pointer belong to the window, wherever on it they are.
  wl_region* none = wl_compositor_create_region(connection_.compositor());
  wl_surface_set_input_region(picture_, none);
  wl_region_destroy(none);
}

WaylandWindow::~WaylandWindow() {
  if (frame_) libdecor_frame_unref(frame_);
  if (viewport_) wp_viewport_destroy(viewport_);
  if (pictureSubsurface_) wl_subsurface_destroy(pictureSubsurface_);
  if (picture_ && picture_ != surface_) wl_surface_destroy(picture_);
  if (backgroundViewport_) wp_viewport_destroy(backgroundViewport_);
  if (background_) wl_buffer_destroy(background_);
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

void WaylandWindow::show(wl_buffer* buffer, const SurfaceLayout& layout, int fromY, int toY) {
  bool moved =
      layout.position.width != shownLayout_.position.width || layout.position.height != shownLayout_.position.height;
  bool resized = layout.viewport != shownLayout_.viewport || layout.shownSize.width != shownLayout_.shownSize.width ||
                 layout.shownSize.height != shownLayout_.shownSize.height;
  shownLayout_ = layout;
  wl_surface_attach(picture_, buffer, 0, 0);
  wl_surface_set_buffer_scale(picture_, layout.bufferScale);
  if (viewport_ && resized) {
    if (layout.viewport)
      wp_viewport_set_destination(viewport_, layout.shownSize.width, layout.shownSize.height);
    else
      wp_viewport_set_destination(viewport_, -1, -1);
  }
  if (toY > fromY) wl_surface_damage_buffer(picture_, 0, fromY, layout.buffer.width, toY - fromY);
  wl_surface_commit(picture_);
  if (!background_) return;
  // The background follows the window's size, and the picture's place goes out with it.
  if (moved) wl_subsurface_set_position(pictureSubsurface_, layout.position.width, layout.position.height);
  if (moved || backgroundSize_.width != size_.width || backgroundSize_.height != size_.height) {
    backgroundSize_ = size_;
    wl_surface_attach(surface_, background_, 0, 0);
    wp_viewport_set_destination(backgroundViewport_, size_.width, size_.height);
    wl_surface_damage_buffer(surface_, 0, 0, 3, 3);
    wl_surface_commit(surface_);
  }
}

void WaylandWindow::hide() {
  if (picture_ != surface_) {
    wl_surface_attach(picture_, nullptr, 0, 0);
    wl_surface_commit(picture_);
  }
  wl_surface_attach(surface_, nullptr, 0, 0);
  wl_surface_commit(surface_);
  libdecor_frame_set_visibility(frame_, false);
}

}  // namespace crossnumber
