// The surface, the libdecor frame and the viewport.
#include "WaylandWindow.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "CompositorBounds.h"
#include "WaylandConnection.h"
#include "display/FrameRenderer.h"
#include "platform/WindowUnavailable.h"
#include "platform/window/FramePainter.h"
#include "viewporter-client.h"

namespace crossnumber {

WaylandWindow::WaylandWindow(WaylandConnection& connection, std::function<PixelSize()> firstSize)
    : connection_(connection), firstSize_(std::move(firstSize)) {
  surface_ = wl_compositor_create_surface(connection.compositor());
  picture_ = surface_;
  toplevel_ = serverDecoratedToplevel(connection, surface_, *this);
  framedByServer_ = toplevel_ != nullptr;
  // libdecor's frame is made of subsurfaces of the window's, stacked above any of the game's: there the
  // picture is the window's own surface. Its windows float at the size they ask for, mostly the picture's.
  if (toplevel_ && connection.viewporter() && connection.subcompositor()) makeBackground();
  if (!toplevel_) toplevel_ = libdecorToplevel(connection, surface_, *this);
  if (connection.viewporter()) viewport_ = wp_viewporter_get_viewport(connection.viewporter(), picture_);
}

// The black background and the picture's surface above it. The background is the middle pixel of a
// black 3x3 buffer stretched to the window's size: a compositor that filters while it stretches then
// finds black on every side of it, where a single pixel's edges would fade into the desktop.
void WaylandWindow::makeBackground() {
  int fd = ::memfd_create("crossnumber-background", MFD_CLOEXEC);
  if (fd < 0) return;
  constexpr int side = 3;
  uint32_t black[side * side];
  std::fill(std::begin(black), std::end(black), opaque);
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
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  toplevel_.reset();
  if (viewport_) wp_viewport_destroy(viewport_);
  if (pictureSubsurface_) wl_subsurface_destroy(pictureSubsurface_);
  if (picture_ && picture_ != surface_) wl_surface_destroy(picture_);
  if (backgroundViewport_) wp_viewport_destroy(backgroundViewport_);
  if (background_) wl_buffer_destroy(background_);
  if (surface_) wl_surface_destroy(surface_);
}

PixelSize WaylandWindow::configured(PixelSize suggested, bool fullscreen, bool tiled) {
  if (!configured_) {
    size_ = windowedSize_ = firstSize_();
    ownSize_ = true;
    // Below 1x the digits would be shrunk unevenly, unless the screen itself is smaller.
    toplevel_->setMinimumSize({std::min(frameWidth, size_.width), std::min(frameHeight, size_.height)});
  }
  Bounded<PixelSize> bounded = boundedSize(suggested.width, suggested.height);
  if (bounded.changed)
    compositorRefusals().refuse(CompositorRefusals::Kind::size,
                                "the compositor's window size of " + std::to_string(suggested.width) + "x" +
                                    std::to_string(suggested.height) + " is out of bounds: taken as " +
                                    std::to_string(bounded.value.width) + "x" + std::to_string(bounded.value.height));
  suggested = bounded.value;
  PixelSize size = size_;
  if (suggested.width > 0 && suggested.height > 0) size = suggested;
  if ((suggested.width > 0 && suggested.height > 0) || fullscreen || tiled) ownSize_ = false;
  // Back from fullscreen to a floating window: the size it had before, whatever the compositor says. A
  // frame drawn on the client's side (libdecor) can come back in the suggestion as content, which would
  // grow the window by the frame's height with every round trip.
  if (fullscreen_ && !fullscreen && !tiled) size = windowedSize_;
  if (!fullscreen && !tiled && !fullscreen_) windowedSize_ = size;
  fullscreen_ = fullscreen;
  size_ = size;
  configured_ = true;
  redraw_ = commitWanted_ = true;
  return size;
}

void WaylandWindow::firstScaleKnown() {
  if (!configured_ || !ownSize_ || !framedByServer_ || fullscreen_) return;
  PixelSize first = firstSize_();
  if (first.width == size_.width && first.height == size_.height) return;
  size_ = windowedSize_ = first;
  redraw_ = true;
}

void WaylandWindow::toggleFullscreen() {
  if (!fullscreen_) windowedSize_ = size_;
  toplevel_->setFullscreen(!fullscreen_);
}

void WaylandWindow::frameDone(void* data, wl_callback* callback, uint32_t) {
  auto* self = static_cast<WaylandWindow*>(data);
  wl_callback_destroy(callback);
  if (self->frameCallback_ == callback) self->frameCallback_ = nullptr;
}

bool WaylandWindow::holds(const SurfaceLayout& layout) const {
  const SurfaceLayout& shown = shownLayout_;
  return hasPicture_ && layout.buffer.width == shown.buffer.width && layout.buffer.height == shown.buffer.height &&
         layout.bufferScale == shown.bufferScale && layout.viewport == shown.viewport &&
         layout.shownSize.width == shown.shownSize.width && layout.shownSize.height == shown.shownSize.height;
}

void WaylandWindow::show(wl_buffer* buffer, const SurfaceLayout& layout, int fromY, int toY) {
  bool resized = layout.viewport != shownLayout_.viewport || layout.shownSize.width != shownLayout_.shownSize.width ||
                 layout.shownSize.height != shownLayout_.shownSize.height;
  SurfaceLayout placed = shownLayout_;
  shownLayout_ = layout;
  shownLayout_.position = placed.position;
  hasPicture_ = true;
  wl_surface_attach(picture_, buffer, 0, 0);
  wl_surface_set_buffer_scale(picture_, layout.bufferScale);
  if (viewport_ && resized) {
    if (layout.viewport)
      wp_viewport_set_destination(viewport_, layout.shownSize.width, layout.shownSize.height);
    else
      wp_viewport_set_destination(viewport_, -1, -1);
  }
  if (toY > fromY) wl_surface_damage_buffer(picture_, 0, fromY, layout.buffer.width, toY - fromY);
  if (!frameCallback_) {
    static const wl_callback_listener listener = {.done = &WaylandWindow::frameDone};
    frameCallback_ = wl_surface_frame(picture_);
    wl_callback_add_listener(frameCallback_, &listener, this);
  }
  wl_surface_commit(picture_);
  // The window's own surface is the picture's here: its configure went out with it.
  if (!background_) commitWanted_ = false;
  place(layout);
}

void WaylandWindow::place(const SurfaceLayout& layout) {
  if (!background_) {
    if (commitWanted_) wl_surface_commit(surface_);
    commitWanted_ = false;
    return;
  }
  bool moved =
      layout.position.width != shownLayout_.position.width || layout.position.height != shownLayout_.position.height;
  shownLayout_.position = layout.position;
  // The background follows the window's size, and the picture's place goes out with it.
  if (moved) wl_subsurface_set_position(pictureSubsurface_, layout.position.width, layout.position.height);
  if (moved || commitWanted_ || backgroundSize_.width != size_.width || backgroundSize_.height != size_.height) {
    backgroundSize_ = size_;
    commitWanted_ = false;
    wl_surface_attach(surface_, background_, 0, 0);
    wp_viewport_set_destination(backgroundViewport_, size_.width, size_.height);
    wl_surface_damage_buffer(surface_, 0, 0, 3, 3);
    wl_surface_commit(surface_);
  }
}

std::optional<GamePixel> WaylandWindow::pixelAt(const SurfacePoint& point) const {
  if (!hasPicture_) return std::nullopt;
  // A surface of libdecor's frame, or a popup's, is no part of the picture.
  if (point.surface != surface_ && point.surface != picture_) return std::nullopt;
  return gamePixelOn(shownLayout_, point.surface == picture_ && picture_ != surface_, point.x, point.y);
}

void WaylandWindow::hide() {
  if (picture_ != surface_) {
    wl_surface_attach(picture_, nullptr, 0, 0);
    wl_surface_commit(picture_);
  }
  wl_surface_attach(surface_, nullptr, 0, 0);
  wl_surface_commit(surface_);
  toplevel_->hide();
}

}  // namespace crossnumber
