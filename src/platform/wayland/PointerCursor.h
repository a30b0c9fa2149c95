// The pointer's image over the window: the desktop's own arrow from its cursor theme (XCURSOR_THEME,
// XCURSOR_SIZE, the theme's "default" or "left_ptr"), set at every pointer enter, at the output's scale.
// Without it some compositors show nothing over the window, others whatever image was last shown. The
// theme is loaded at the first enter, and again when the scale changes.
#pragma once

#include <cstdint>
#include <functional>

struct wl_compositor;
struct wl_cursor_theme;
struct wl_pointer;
struct wl_shm;
struct wl_surface;

namespace crossnumber {

class PointerCursor {
 public:
  PointerCursor(wl_compositor* compositor, wl_shm* shm, std::function<int()> scale);
  ~PointerCursor();
  PointerCursor(const PointerCursor&) = delete;
  PointerCursor& operator=(const PointerCursor&) = delete;

  // Sets the arrow on `pointer`, which entered one of the window's surfaces with `serial`.
  void enter(wl_pointer* pointer, uint32_t serial);

 private:
  bool load(int scale);

  wl_compositor* compositor_;
  wl_shm* shm_;
  std::function<int()> scale_;
  wl_cursor_theme* theme_ = nullptr;
  int themeScale_ = 0;
  wl_surface* surface_ = nullptr;
  int hotspotX_ = 0;
  int hotspotY_ = 0;
};

}  // namespace crossnumber
