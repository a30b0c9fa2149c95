// The game's window on Wayland: its surface and the desktop window round it (see Toplevel.h for its
// frame), with the game's title and app id, fullscreen on request, and the size the compositor gives it (or the game's
// own choice). Where the compositor has viewports and subsurfaces, the window's surface is a black background stretched
// from one pixel and the picture is a surface of its own above it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "PointerState.h"
#include "SurfaceLayout.h"
#include "Toplevel.h"
#include "platform/WindowGeometry.h"

struct wl_buffer;
struct wl_callback;
struct wl_subsurface;
struct wl_surface;
struct wp_viewport;

namespace crossnumber {

class WaylandConnection;

class WaylandWindow : ToplevelEvents {
 public:
  // Makes the window and asks for it to be shown; it is shown once configured, at the compositor's size
  // or at `firstSize()` (asked then, when the outputs are known) where the compositor leaves it open.
  WaylandWindow(WaylandConnection& connection, std::function<PixelSize()> firstSize);
  ~WaylandWindow();
  WaylandWindow(const WaylandWindow&) = delete;
  WaylandWindow& operator=(const WaylandWindow&) = delete;

  wl_surface* surface() const { return surface_; }
  // Whether a buffer of the picture alone is shown centred on black.
  bool hasBackground() const { return background_ != nullptr; }
  bool configured() const { return configured_; }
  bool closeWanted() const { return closeRequested_; }
  // The size on the desktop.
  PixelSize size() const { return size_; }
  // Whether the window lost what it showed or changed size since last asked.
  bool takeRedraw() {
    bool wanted = redraw_;
    redraw_ = false;
    return wanted;
  }

  // Whether the compositor has yet to ask for the next picture (wl_surface.frame): it shows the last one
  // still, or the window is hidden, occluded or minimised, and a new one would be drawn for nobody.
  bool framePending() const { return frameCallback_ != nullptr; }

  void toggleFullscreen();
  // The compositor said its preferred scale for the first time: a window still at the game's own first
  // size (no size of the compositor's yet) takes the first size at that scale. Some compositors say it
  // only once the window is shown.
  void firstScaleKnown();
  // Shows `buffer`, laid out as `layout` says, of which the rows `fromY` to `toY` - 1 changed.
  void show(wl_buffer* buffer, const SurfaceLayout& layout, int fromY, int toY);
  // Whether the picture shown has the size and scale of `layout`: a move (the window tiled larger,
  // the picture centred in it) then needs no new buffer, only `place`.
  bool holds(const SurfaceLayout& layout) const;
  void place(const SurfaceLayout& layout);
  // The game pixel of the picture shown under a pointer's press; nothing on the black round it, on the
  // window's frame or before a picture is shown.
  std::optional<GamePixel> pixelAt(const SurfacePoint& point) const;
  // Takes the picture off the desktop.
  void hide();

 private:
  PixelSize configured(PixelSize suggested, bool fullscreen, bool tiled) override;
  void closeRequested() override { closeRequested_ = true; }
  void commitWanted() override { redraw_ = commitWanted_ = true; }
  void makeBackground();
  static void frameDone(void* data, wl_callback* callback, uint32_t time);

  WaylandConnection& connection_;
  wl_surface* surface_ = nullptr;
  wl_buffer* background_ = nullptr;  // one black pixel
  wp_viewport* backgroundViewport_ = nullptr;
  PixelSize backgroundSize_;
  wl_surface* picture_ = nullptr;  // the surface the picture's buffers go to
  wl_subsurface* pictureSubsurface_ = nullptr;
  wp_viewport* viewport_ = nullptr;  // the picture's
  wl_callback* frameCallback_ = nullptr;
  SurfaceLayout shownLayout_;
  bool hasPicture_ = false;
  std::unique_ptr<Toplevel> toplevel_;
  std::function<PixelSize()> firstSize_;
  PixelSize size_;
  PixelSize windowedSize_;
  bool configured_ = false;
  bool ownSize_ = false;         // the size is the game's first choice, the compositor has given none
  bool framedByServer_ = false;  // xdg-shell, the compositor's frame: a size of the game's own needs no more
  bool fullscreen_ = false;
  bool closeRequested_ = false;
  bool redraw_ = false;
  bool commitWanted_ = false;  // the window's surface has a configure (or its frame a change) to commit
};

}  // namespace crossnumber
