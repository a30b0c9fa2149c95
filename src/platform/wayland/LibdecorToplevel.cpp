// The window's role through libdecor.
#include <libdecor.h>

#include <cstdio>

#include "Toplevel.h"
#include "WaylandConnection.h"
#include "platform/WindowUnavailable.h"

namespace crossnumber {

namespace {

// Joins libdecor's C callbacks to ToplevelEvents. The object hands itself over as the callbacks'
// data, so it must stay at one address while the frame lives, and `events` must outlive it.
class LibdecorToplevel : public Toplevel {
 public:
  LibdecorToplevel(WaylandConnection& connection, wl_surface* surface, ToplevelEvents& events) : events_(events) {
    decor_ = libdecor_new(connection.display(), &decorInterface);
    if (!decor_) throw WindowUnavailable("cannot make the window's frame");
    frame_ = libdecor_decorate(decor_, surface, &frameInterface, this);
    if (!frame_) throw WindowUnavailable("cannot make the window's frame");
    // Title and app id are set before the map, so the window already has them when it first
    // appears. Mapping only asks for the window; its first size comes later, through configure.
    libdecor_frame_set_title(frame_, windowTitle);
    libdecor_frame_set_app_id(frame_, appId);
    libdecor_frame_map(frame_);
  }
  ~LibdecorToplevel() override {
    // libdecor's plugin cannot be torn down before the compositor has answered it (it would destroy
    // objects it never got): a start-up that failed before the first configure leaves it to the end of
    // the process, which comes right after (or the X11 window instead).
    if (!configured_) return;
    // The frame goes before the context it was made from.
    if (frame_) libdecor_frame_unref(frame_);
    if (decor_) libdecor_unref(decor_);
  }

  // The null output leaves the choice of screen to the compositor. Nothing is resized here: the
  // new state and size come back through configure.
  void setFullscreen(bool on) override {
    if (on)
      libdecor_frame_set_fullscreen(frame_, nullptr);
    else
      libdecor_frame_unset_fullscreen(frame_);
  }
  void setMinimumSize(PixelSize size) override { libdecor_frame_set_min_content_size(frame_, size.width, size.height); }
  void hide() override { libdecor_frame_set_visibility(frame_, false); }

 private:
  ToplevelEvents& events_;
  libdecor* decor_ = nullptr;
  libdecor_frame* frame_ = nullptr;
  bool configured_ = false;

  // Each configure is answered in one pass: read the state and size offered, let the events' owner
  // settle the size, then commit that size with the same configuration, which acknowledges it.
  void configure(libdecor_frame* frame, libdecor_configuration* configuration) {
    // From here on the compositor has answered, so the destructor may take the frame down.
    configured_ = true;
    libdecor_window_state state = LIBDECOR_WINDOW_STATE_NONE;
    // A configuration without a state counts as a plain floating window, neither fullscreen nor
    // tiled.
    if (!libdecor_configuration_get_window_state(configuration, &state)) state = LIBDECOR_WINDOW_STATE_NONE;
    // One tiled edge is enough, and maximized counts too. Fullscreen is not part of it and is
    // passed on separately.
    bool tiled = state & (LIBDECOR_WINDOW_STATE_MAXIMIZED | LIBDECOR_WINDOW_STATE_TILED_LEFT |
                          LIBDECOR_WINDOW_STATE_TILED_RIGHT | LIBDECOR_WINDOW_STATE_TILED_TOP |
                          LIBDECOR_WINDOW_STATE_TILED_BOTTOM);
    int width = 0;
    int height = 0;
    // 0 by 0 tells the events' owner that no size was offered, as is usual when the client may
    // pick its own; the size it returns is the one committed.
    if (!libdecor_configuration_get_content_size(configuration, frame, &width, &height)) width = height = 0;
    PixelSize size = events_.configured({width, height}, state & LIBDECOR_WINDOW_STATE_FULLSCREEN, tiled);
    // The state is needed only for the commit, so it is freed right after it.
    libdecor_state* committed = libdecor_state_new(size.width, size.height);
    libdecor_frame_commit(frame, committed, configuration);
    libdecor_state_free(committed);
  }

  static libdecor_interface decorInterface;
  static libdecor_frame_interface frameInterface;
};

// This callback gets the context but no data pointer, so it cannot reach the window object and
// only prints the message.
libdecor_interface LibdecorToplevel::decorInterface = {
    .error =
        [](libdecor*, libdecor_error, const char* message) {
          // A frame that cannot be drawn leaves a window without one, which still plays.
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

// The data is the `this` given to libdecor_decorate. A close is only passed on as a request and
// destroys nothing here; a commit asks the owner to commit the surface, so that libdecor's pending
// changes to the frame take effect.
libdecor_frame_interface LibdecorToplevel::frameInterface = {
    .configure = [](libdecor_frame* frame, libdecor_configuration* configuration,
                    void* data) { static_cast<LibdecorToplevel*>(data)->configure(frame, configuration); },
    .close = [](libdecor_frame*, void* data) { static_cast<LibdecorToplevel*>(data)->events_.closeRequested(); },
    .commit = [](libdecor_frame*, void* data) { static_cast<LibdecorToplevel*>(data)->events_.commitWanted(); },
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

// Lets the constructor's WindowUnavailable through to the caller, so a pointer that is returned
// has a frame.
std::unique_ptr<Toplevel> libdecorToplevel(WaylandConnection& connection, wl_surface* surface, ToplevelEvents& events) {
  return std::make_unique<LibdecorToplevel>(connection, surface, events);
}

}  // namespace crossnumber
