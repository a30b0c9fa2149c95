// The cursor theme through libwayland-cursor.
#include "PointerCursor.h"

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "CompositorBounds.h"

namespace crossnumber {

namespace {

// The size the desktop asks for in XCURSOR_SIZE, within what any theme draws; 24 where it says nothing.
int themeSize() {
  const char* told = std::getenv("XCURSOR_SIZE");
  // Text that is not a number reads as 0, so "large" gives 24 just as an unset variable does,
  // while 512 is cut to 256.
  int size = told ? std::atoi(told) : 0;
  return size > 0 ? std::min(size, 256) : 24;
}

}  // namespace

PointerCursor::PointerCursor(wl_compositor* compositor, wl_shm* shm, std::function<int()> scale)
    : compositor_(compositor), shm_(shm), scale_(std::move(scale)) {}

PointerCursor::~PointerCursor() {
  // The surface goes before the theme, which owns the buffer attached to it.
  if (surface_) wl_surface_destroy(surface_);
  if (theme_) wl_cursor_theme_destroy(theme_);
}

bool PointerCursor::load(int scale) {
  if (theme_ && themeScale_ == scale) return true;
  if (theme_) wl_cursor_theme_destroy(theme_);
  themeScale_ = scale;
  // A theme that is not installed gives libwayland-cursor's own arrows.
  theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), themeSize() * scale, shm_);
  if (!theme_) return false;
  wl_cursor* cursor = wl_cursor_theme_get_cursor(theme_, "default");
  if (!cursor) cursor = wl_cursor_theme_get_cursor(theme_, "left_ptr");
  if (!cursor || cursor->image_count == 0) return false;
  // Only the first image is shown, so an animated cursor stands still.
  wl_cursor_image* image = cursor->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (!buffer) return false;
  if (!surface_) surface_ = wl_compositor_create_surface(compositor_);
  wl_surface_attach(surface_, buffer, 0, 0);
  // An image 48 pixels wide at scale 2 covers 24 desktop pixels.
  wl_surface_set_buffer_scale(surface_, scale);
  wl_surface_damage_buffer(surface_, 0, 0, static_cast<int32_t>(image->width), static_cast<int32_t>(image->height));
  wl_surface_commit(surface_);
  // The hotspot is given in desktop pixels, the image's in device pixels: 7 at scale 2 becomes 3.
  hotspotX_ = static_cast<int>(image->hotspot_x) / scale;
  hotspotY_ = static_cast<int>(image->hotspot_y) / scale;
  return true;
}

void PointerCursor::enter(wl_pointer* pointer, uint32_t serial) {
  // The scale is asked at each enter, so a change shows at the next one. Without a function it is
  // 1, and it is never 0, since load divides by it.
  int scale = std::clamp(scale_ ? scale_() : 1, 1, maxOutputScale);
  if (!load(scale)) return;
  // The compositor ignores a serial that is not the latest enter's.
  wl_pointer_set_cursor(pointer, serial, surface_, hotspotX_, hotspotY_);
}

}  // namespace crossnumber
