// A small compositor that sends what a buggy or hostile one could, for the game's Wayland window to survive:
// keymaps whose size is a lie, absurd window sizes, output modes and scales, floods of seats and outputs,
// buffers it never releases, a hang-up at a chosen commit and a protocol error. It offers just enough for the
// window (wl_compositor, wl_shm, xdg-shell with server-side frames, viewporter, fractional scales, seats with
// a keyboard, outputs) and plays a script, one step a line:
//
//   await commits N          until the window has committed N buffers
//   await frame              until its next buffer
//   await ms N               N milliseconds
//   refresh MS               frame callbacks done every MS milliseconds (16 at first)
//   occlude | reveal         frame callbacks held back (a window nobody sees), and done again
//   mark | expect commits A B   the buffers committed since the mark must be A to B, else it says so
//   expect scale S           the last buffer was committed at scale S
//   expect buffer W H        the last buffer is W x H
//   configure W H [fullscreen]
//   mode W H | scale S | fractional S120     (to every output, or every surface's fractional scale)
//   keymap real              a compiled US keymap, as a real compositor sends it
//   keymap CLAIMED BYTES     a file of BYTES bytes claimed to hold CLAIMED
//   repeat RATE DELAY | key CODE down|up | enter
//   pointer enter            the pointer over the window; "expect cursor" then says whether an image is set
//   seats N | outputs N      N more of them, each taken away again at once
//   hold | release           keep every buffer from now on, or give them all back
//   disconnect | error       hang up on the game, or end it with a protocol error
//
// It prints "shown" on the window's first buffer, "unexpected: ..." where an expectation fails, and "played"
// when the script is done; then a line on
// standard input sends the window its close. It exits when the game has gone.
//
//   hostile-compositor SOCKET_PATH SCRIPT
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-server.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fractional-scale-v1-server.h"
#include "viewporter-server.h"
#include "xdg-decoration-unstable-v1-server.h"
#include "xdg-shell-server.h"

namespace {

// Runs a Wayland server for one game on one event loop and plays a script against it, with the
// state the request handlers, timers and script steps share kept in this struct. main loads the
// steps and calls play(), which runs them until an await sets `waiting`; a window commit or the
// timer then clears it and calls play() again. Buffers go from attach to pending and on commit to
// current, where their contents are summed; the sum is checked again before the buffer is given
// back. Resource lists are pruned by the destroy handlers, so steps loop over live resources. The
// run ends when the client goes.
struct Compositor {
  wl_display* display = nullptr;
  wl_event_loop* loop = nullptr;
  wl_client* client = nullptr;
  std::vector<std::string> steps;
  std::size_t next = 0;
  bool waiting = false;  // a step's await is pending
  // An absolute commit count, not a number still to come: "await frame" after 5 commits stores 6.
  // Zero means the pending await belongs to the timer, so commits must not end it.
  int awaitCommits = 0;
  wl_event_source* timer = nullptr;
  wl_event_source* frameTimer = nullptr;
  wl_event_source* input = nullptr;
  int commits = 0;
  // While set, releaseBuffer() queues buffers in `held` instead of sending their release.
  bool hold = false;
  bool occluded = false;
  int refreshMs = 16;
  // The value of `commits` at the last mark; zero until then, so an expectation without a mark
  // counts from the start.
  int mark = 0;
  bool played = false;
  std::vector<wl_resource*> held;  // buffers kept
  std::vector<wl_resource*> keyboards;
  std::vector<wl_resource*> pointers;
  wl_resource* cursorSurface = nullptr;  // the image the game last set on a pointer
  std::vector<wl_resource*> outputs;
  std::vector<wl_resource*> fractionals;
  std::vector<wl_resource*> frameCallbacks;
  // Globals withdrawn from the registry but not destroyed: a client may still bind one it saw
  // announced, so they have to live until the loop has ended.
  std::vector<wl_global*> removed;
  // The first surface the client creates is taken for the window; a later one is taken only once
  // this one is destroyed.
  wl_resource* surface = nullptr;  // the window's
  wl_resource* xdgSurface = nullptr;
  wl_resource* toplevel = nullptr;
  wl_resource* wmBase = nullptr;
  // Set when the first configure has gone out, so that the automatic one is sent once and later
  // ones come from steps or fullscreen requests.
  bool configuredOnce = false;
  uint32_t serial = 1;
  // Its size counts the terminating zero, so the true size sendKeymap() announces includes it.
  std::string keymap;
};

// Global because the libwayland callbacks are lambdas without captures, which have to convert to
// plain function pointers and so can carry no state of their own.
Compositor compositor;

// Declared early because the surface commit handler resumes the script.
void play();

// Serves as the destroy or release request of every interface here. wl_resource_destroy runs the
// destroy handler set with the implementation, which is where lists and pointers to the resource
// are cleared.
void destroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

// Removing a resource that is not in the list is harmless; a frame callback destroyed before its
// commit is in pendingFrames and not in the list its handler prunes.
void forget(std::vector<wl_resource*>& list, wl_resource* resource) { std::erase(list, resource); }

// Surfaces: a pending buffer, committed; the previous one given back unless held.
struct SurfaceState {
  wl_resource* pending = nullptr;
  wl_resource* current = nullptr;
  // Tells a commit without a new attach from a commit of a null buffer: `pending` keeps its old
  // value after a commit, so it cannot tell them apart.
  bool attached = false;
  // Stays in force from commit to commit until the client sets another, so it is copied and not
  // reset.
  int pendingScale = 1;
  int scale = 1;  // of the buffer committed last
  std::vector<wl_resource*> pendingFrames;
};

// Lets bufferGone() reach every surface that may point at a dying buffer. The surface resource
// owns the state; its destroy handler takes it out of here before deleting it.
std::vector<SurfaceState*> surfaceStates;
// What a committed buffer held when it came: the game may not write into it until it is released.
std::map<wl_resource*, uint64_t> committedSums;

// A buffer the game destroys goes from every place that remembers it.
void bufferGone(wl_listener* listener, void* data) {
  // A resource's destroy signal passes the resource itself as its data.
  auto* gone = static_cast<wl_resource*>(data);
  // A buffer left in `held` would be sent a release after its destruction when the script reaches
  // "release".
  std::erase(compositor.held, gone);
  committedSums.erase(gone);
  for (SurfaceState* state : surfaceStates) {
    if (state->pending == gone) state->pending = nullptr;
    if (state->current == gone) state->current = nullptr;
  }
  // The listener must leave the signal's list before its memory is freed. It was allocated by
  // watchBuffer() for this one buffer and ends with it.
  wl_list_remove(&listener->link);
  delete listener;
}

void watchBuffer(wl_resource* buffer) {
  // A null buffer is a legal attach that empties the surface. The lookup by notify function keeps
  // one listener per buffer, however often the game attaches it.
  if (!buffer || wl_resource_get_destroy_listener(buffer, bufferGone)) return;
  auto* listener = new wl_listener;
  listener->notify = bufferGone;
  wl_resource_add_destroy_listener(buffer, listener);
}

// Xors in each byte and multiplies, so both values and order count. Zero means "not summed", for a
// buffer outside shared memory or above the limit, and the callers skip their comparison then. A
// 1920x1080 buffer of 4-byte pixels has 8,294,400 bytes and is summed; one of 5000x4000 has
// 80,000,000, over the 67,108,864 allowed, and is not.
uint64_t contentSum(wl_resource* buffer) {
  wl_shm_buffer* shm = wl_shm_buffer_get(buffer);
  if (!shm) return 0;
  // Widened before the multiplication, so that a huge window's stride times height is not computed
  // in 32-bit int.
  const auto bytes = static_cast<std::size_t>(wl_shm_buffer_get_stride(shm)) * wl_shm_buffer_get_height(shm);
  if (bytes > (64u << 20)) return 0;  // the largest are not summed: too slow for every frame
  // The game could shrink the file behind the buffer while it is read. Between begin and end
  // libwayland catches the resulting bus error and turns it into a protocol error for the client,
  // where otherwise this process would die.
  wl_shm_buffer_begin_access(shm);
  const auto* data = static_cast<const unsigned char*>(wl_shm_buffer_get_data(shm));
  uint64_t sum = 1469598103934665603ull;
  for (std::size_t i = 0; i < bytes; ++i) sum = (sum ^ data[i]) * 1099511628211ull;
  wl_shm_buffer_end_access(shm);
  return sum;
}

// Overwrites any earlier sum, so a buffer committed again is judged by what it held at its latest
// commit.
void committed(wl_resource* buffer) { committedSums[buffer] = contentSum(buffer); }

// Gives a buffer back after checking that its contents are still those of its commit. With `hold`
// on, the buffer is queued and its sum stays recorded, so the check happens at the later "release"
// and covers the whole time it was kept.
void releaseBuffer(wl_resource* buffer) {
  // The first buffer of a surface replaces nothing.
  if (!buffer) return;
  if (compositor.hold) {
    compositor.held.push_back(buffer);
    return;
  }
  auto sum = committedSums.find(buffer);
  if (sum != committedSums.end()) {
    // A stored zero means the buffer was not summed and there is nothing to compare.
    if (sum->second != 0 && contentSum(buffer) != sum->second) {
      std::printf("unexpected: the game wrote into a buffer the compositor held\n");
      std::fflush(stdout);
    }
    // Once released the buffer belongs to the game again, which may draw into it; the next commit
    // records a new sum.
    committedSums.erase(sum);
  }
  wl_buffer_send_release(buffer);
}

// Sends a complete configure sequence, or nothing while there is no toplevel. The size goes out
// unchecked, which lets a script send absurd ones; 0 by 0 leaves the choice to the client.
void configure(int width, int height, bool fullscreen) {
  if (!compositor.toplevel) return;
  // The states travel as an array of 32-bit values. wl_array_add may move the storage, so each
  // slot is filled at once and its pointer not kept.
  wl_array states;
  wl_array_init(&states);
  if (fullscreen) *static_cast<uint32_t*>(wl_array_add(&states, sizeof(uint32_t))) = XDG_TOPLEVEL_STATE_FULLSCREEN;
  *static_cast<uint32_t*>(wl_array_add(&states, sizeof(uint32_t))) = XDG_TOPLEVEL_STATE_ACTIVATED;
  xdg_toplevel_send_configure(compositor.toplevel, width, height, &states);
  wl_array_release(&states);
  // The xdg_surface event has to come last: the client gathers the toplevel's size and states and
  // applies them only when this one arrives.
  xdg_surface_send_configure(compositor.xdgSurface, compositor.serial++);
}

// Surface state is double-buffered: attach, frame and set_buffer_scale only note their values in
// SurfaceState, and commit makes them current. Damage and regions are accepted and dropped, since
// nothing is ever composed on a screen.
const struct wl_surface_interface surfaceImplementation = {
    .destroy = destroyResource,
    .attach =
        [](wl_client*, wl_resource* resource, wl_resource* buffer, int32_t, int32_t) {
          auto* state = static_cast<SurfaceState*>(wl_resource_get_user_data(resource));
          state->pending = buffer;
          state->attached = true;
          // Watched from the attach on, because the game may destroy the buffer before it commits
          // it.
          watchBuffer(buffer);
        },
    .damage = [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
    .frame =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
          // The callback waits with the surface until the commit; the frame timer does not see it
          // before that.
          auto* state = static_cast<SurfaceState*>(wl_resource_get_user_data(resource));
          wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
          wl_resource_set_implementation(callback, nullptr, nullptr,
                                         [](wl_resource* r) { forget(compositor.frameCallbacks, r); });
          state->pendingFrames.push_back(callback);
        },
    .set_opaque_region = [](wl_client*, wl_resource*, wl_resource*) {},
    .set_input_region = [](wl_client*, wl_resource*, wl_resource*) {},
    .commit =
        [](wl_client*, wl_resource* resource) {
          auto* state = static_cast<SurfaceState*>(wl_resource_get_user_data(resource));
          // From here the frame timer completes them at its next tick, or keeps them waiting while
          // occluded.
          for (wl_resource* callback : state->pendingFrames) compositor.frameCallbacks.push_back(callback);
          state->pendingFrames.clear();
          // xdg-shell has the client commit once without a buffer and wait for a configure before
          // it attaches one. Without this answer a conforming window would never show anything.
          if (resource == compositor.surface && compositor.toplevel && !compositor.configuredOnce) {
            compositor.configuredOnce = true;
            configure(0, 0, false);
          }
          // Taken over before the attach test, so a commit that changes only the scale counts too.
          state->scale = state->pendingScale;
          // Without a new attach the current buffer stays where it is: nothing to release, sum or
          // count.
          if (!state->attached) return;
          state->attached = false;
          // The same buffer again, never released: it must hold what it held (a game may attach it anew,
          // but not draw into it).
          if (state->pending && state->pending == state->current) {
            auto sum = committedSums.find(state->current);
            if (sum != committedSums.end() && sum->second != 0 && contentSum(state->current) != sum->second) {
              std::printf("unexpected: the game drew into a buffer the compositor held\n");
              std::fflush(stdout);
            }
          }
          // The previous buffer goes back only when another, or none, takes its place. Its release
          // compares the sum of its own commit, while a buffer committed again stays with the
          // compositor.
          if (state->pending != state->current) releaseBuffer(state->current);
          state->current = state->pending;
          if (state->current) committed(state->current);
          // Cursor images and commits that empty a surface do not count as window frames, so they
          // cannot satisfy an await.
          if (!state->current || resource != compositor.surface) return;
          if (++compositor.commits == 1) {
            std::puts("shown");
            std::fflush(stdout);
          }
          // The test of awaitCommits keeps a commit from cutting short an "await ms", which leaves
          // it at zero.
          if (compositor.waiting && compositor.awaitCommits > 0 && compositor.commits >= compositor.awaitCommits) {
            // Both are cleared before play(), since the steps it runs may reach another await and
            // set them anew. play() comes last because a "disconnect" step destroys the client and
            // with it `state`.
            compositor.waiting = false;
            compositor.awaitCommits = 0;
            play();
          }
        },
    .set_buffer_transform = [](wl_client*, wl_resource*, int32_t) {},
    .set_buffer_scale =
        [](wl_client*, wl_resource* resource, int32_t scale) {
          static_cast<SurfaceState*>(wl_resource_get_user_data(resource))->pendingScale = scale;
        },
    .damage_buffer = [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
    .offset = [](wl_client*, wl_resource*, int32_t, int32_t) {},
};

// Regions have no effect here, but libwayland calls through this table for every request, so each
// one needs a function even if it does nothing.
const struct wl_region_interface regionImplementation = {
    .destroy = destroyResource,
    .add = [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
    .subtract = [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
};

const struct wl_compositor_interface compositorImplementation = {
    .create_surface =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
          // The new object takes the version the client bound its parent with, as the protocol
          // demands; the other factories that copy a version do it for the same reason.
          wl_resource* surface =
              wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(resource), id);
          auto* made = new SurfaceState;
          surfaceStates.push_back(made);
          wl_resource_set_implementation(surface, &surfaceImplementation, made, [](wl_resource* r) {
            // The state leaves surfaceStates before it is deleted, so bufferGone() cannot reach
            // freed memory. Frame callbacks not yet committed are known only to this surface and
            // are destroyed with it.
            auto* state = static_cast<SurfaceState*>(wl_resource_get_user_data(r));
            std::erase(surfaceStates, state);
            for (wl_resource* callback : state->pendingFrames) wl_resource_destroy(callback);
            delete state;
            if (r == compositor.surface) compositor.surface = nullptr;
            if (r == compositor.cursorSurface) compositor.cursorSurface = nullptr;
          });
          if (!compositor.surface) compositor.surface = surface;
          // Tells the surface about the outputs bound so far, as far as they belong to the same
          // client; bindOutput() does the same for an output bound after the surface.
          for (wl_resource* output : compositor.outputs)
            if (wl_resource_get_client(output) == client) wl_surface_send_enter(surface, output);
        },
    .create_region =
        [](wl_client* client, wl_resource*, uint32_t id) {
          wl_resource* region = wl_resource_create(client, &wl_region_interface, 1, id);
          wl_resource_set_implementation(region, &regionImplementation, nullptr, nullptr);
        },
};

// Most requests are ignored. Those for fullscreen are answered at once with a configure of 0 by 0,
// so the state changes while the size is left to the client; a script that wants a given size
// sends its own configure step.
const struct xdg_toplevel_interface toplevelImplementation = {
    .destroy = destroyResource,
    .set_parent = [](wl_client*, wl_resource*, wl_resource*) {},
    .set_title = [](wl_client*, wl_resource*, const char*) {},
    .set_app_id = [](wl_client*, wl_resource*, const char*) {},
    .show_window_menu = [](wl_client*, wl_resource*, wl_resource*, uint32_t, int32_t, int32_t) {},
    .move = [](wl_client*, wl_resource*, wl_resource*, uint32_t) {},
    .resize = [](wl_client*, wl_resource*, wl_resource*, uint32_t, uint32_t) {},
    .set_max_size = [](wl_client*, wl_resource*, int32_t, int32_t) {},
    .set_min_size = [](wl_client*, wl_resource*, int32_t, int32_t) {},
    .set_maximized = [](wl_client*, wl_resource*) {},
    .unset_maximized = [](wl_client*, wl_resource*) {},
    .set_fullscreen = [](wl_client*, wl_resource*, wl_resource*) { configure(0, 0, true); },
    .unset_fullscreen = [](wl_client*, wl_resource*) { configure(0, 0, false); },
    .set_minimized = [](wl_client*, wl_resource*) {},
};

const struct xdg_surface_interface xdgSurfaceImplementation = {
    .destroy = destroyResource,
    .get_toplevel =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
          wl_resource* toplevel =
              wl_resource_create(client, &xdg_toplevel_interface, wl_resource_get_version(resource), id);
          // The comparison keeps the end of an older toplevel from clearing the pointer to a newer
          // one.
          wl_resource_set_implementation(toplevel, &toplevelImplementation, nullptr, [](wl_resource* r) {
            if (r == compositor.toplevel) compositor.toplevel = nullptr;
          });
          // The two are kept together because configure() has to send on both.
          compositor.toplevel = toplevel;
          compositor.xdgSurface = resource;
        },
    .get_popup = [](wl_client*, wl_resource*, uint32_t, wl_resource*, wl_resource*) {},
    .set_window_geometry = [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
    .ack_configure = [](wl_client*, wl_resource*, uint32_t) {},
};

const struct xdg_wm_base_interface wmBaseImplementation = {
    .destroy = destroyResource,
    .create_positioner = [](wl_client*, wl_resource*, uint32_t) {},
    .get_xdg_surface =
        [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource*) {
          wl_resource* surface =
              wl_resource_create(client, &xdg_surface_interface, wl_resource_get_version(resource), id);
          wl_resource_set_implementation(surface, &xdgSurfaceImplementation, nullptr, [](wl_resource* r) {
            if (r == compositor.xdgSurface) compositor.xdgSurface = nullptr;
          });
        },
    .pong = [](wl_client*, wl_resource*, uint32_t) {},
};

// The client's wishes about its frame are ignored; the mode was settled when the decoration was
// created.
const struct zxdg_toplevel_decoration_v1_interface decorationImplementation = {
    .destroy = destroyResource,
    .set_mode = [](wl_client*, wl_resource*, uint32_t) {},
    .unset_mode = [](wl_client*, wl_resource*) {},
};

const struct zxdg_decoration_manager_v1_interface decorationManagerImplementation = {
    .destroy = destroyResource,
    .get_toplevel_decoration =
        [](wl_client* client, wl_resource*, uint32_t id, wl_resource*) {
          wl_resource* decoration = wl_resource_create(client, &zxdg_toplevel_decoration_v1_interface, 1, id);
          wl_resource_set_implementation(decoration, &decorationImplementation, nullptr, nullptr);
          // Sent unasked on creation, telling the client that the compositor draws the frame.
          zxdg_toplevel_decoration_v1_send_configure(decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
        },
};

const struct wp_viewport_interface viewportImplementation = {
    .destroy = destroyResource,
    .set_source = [](wl_client*, wl_resource*, wl_fixed_t, wl_fixed_t, wl_fixed_t, wl_fixed_t) {},
    .set_destination = [](wl_client*, wl_resource*, int32_t, int32_t) {},
};

// Viewports are accepted without effect. "expect buffer" and "expect scale" look at the buffer and
// the integer scale, not at the size a viewport would give it.
const struct wp_viewporter_interface viewporterImplementation = {
    .destroy = destroyResource,
    .get_viewport =
        [](wl_client* client, wl_resource*, uint32_t id, wl_resource*) {
          wl_resource* viewport = wl_resource_create(client, &wp_viewport_interface, 1, id);
          wl_resource_set_implementation(viewport, &viewportImplementation, nullptr, nullptr);
        },
};

const struct wp_fractional_scale_v1_interface fractionalImplementation = {.destroy = destroyResource};

// No preferred scale is sent on creation: the client hears of one only through a "fractional"
// step.
const struct wp_fractional_scale_manager_v1_interface fractionalManagerImplementation = {
    .destroy = destroyResource,
    .get_fractional_scale =
        [](wl_client* client, wl_resource*, uint32_t id, wl_resource*) {
          wl_resource* fractional = wl_resource_create(client, &wp_fractional_scale_v1_interface, 1, id);
          wl_resource_set_implementation(fractional, &fractionalImplementation, nullptr,
                                         [](wl_resource* r) { forget(compositor.fractionals, r); });
          compositor.fractionals.push_back(fractional);
        },
};

// The keymap as a file: the real text, or `bytes` bytes claimed to be `claimed`.
void sendKeymap(wl_resource* keyboard, long claimed, long bytes) {
  // Negative arguments ask for the honest values: `bytes` below zero keeps the real text,
  // `claimed` below zero gives the true size. "keymap 4096 10" writes 10 filler bytes and
  // announces 4096, so the file ends long before the client expects.
  std::string text = compositor.keymap;
  if (bytes >= 0) text.assign(static_cast<std::size_t>(bytes), 'x');
  if (claimed < 0) claimed = static_cast<long>(text.size());
  int fd = ::memfd_create("hostile-keymap", MFD_CLOEXEC);
  // A short or failed write would send a different file from the one the script asked for, so the
  // run stops there. Zero bytes is a legal case and passes, as 0 equals 0.
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  // libwayland duplicates the descriptor when it queues the event, so the one here can be closed
  // straight after.
  wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(claimed));
  ::close(fd);
}

// Gives the window keyboard focus with an empty list of held keys. The protocol wants the
// modifiers event to follow the enter; its zeros say that none is pressed or locked. Without a
// window there is nothing to focus.
void enterKeyboard(wl_resource* keyboard) {
  if (!compositor.surface) return;
  wl_array keys;
  wl_array_init(&keys);
  wl_keyboard_send_enter(keyboard, compositor.serial++, compositor.surface, &keys);
  wl_array_release(&keys);
  wl_keyboard_send_modifiers(keyboard, compositor.serial++, 0, 0, 0, 0);
}

const struct wl_keyboard_interface keyboardImplementation = {.release = destroyResource};

// set_cursor may pass a null surface, which hides the cursor; "expect cursor" reports that as no
// image.
const struct wl_pointer_interface pointerImplementation = {
    .set_cursor = [](wl_client*, wl_resource*, uint32_t, wl_resource* surface, int32_t,
                     int32_t) { compositor.cursorSurface = surface; },
    .release = destroyResource,
};

// get_touch does nothing, as bindSeat() announces only keyboard and pointer.
const struct wl_seat_interface seatImplementation = {
    .get_pointer =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
          wl_resource* pointer =
              wl_resource_create(client, &wl_pointer_interface, wl_resource_get_version(resource), id);
          wl_resource_set_implementation(pointer, &pointerImplementation, nullptr,
                                         [](wl_resource* r) { forget(compositor.pointers, r); });
          compositor.pointers.push_back(pointer);
        },
    .get_keyboard =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
          wl_resource* keyboard =
              wl_resource_create(client, &wl_keyboard_interface, wl_resource_get_version(resource), id);
          wl_resource_set_implementation(keyboard, &keyboardImplementation, nullptr,
                                         [](wl_resource* r) { forget(compositor.keyboards, r); });
          compositor.keyboards.push_back(keyboard);
          // The keymap goes first because the client needs it to make sense of any key that
          // follows the enter.
          sendKeymap(keyboard, -1, -1);
          // An older keyboard object does not know this event, so it is sent only from the version
          // that introduced it. 25 repeats a second start after 600 ms.
          if (wl_resource_get_version(keyboard) >= WL_KEYBOARD_REPEAT_INFO_SINCE_VERSION)
            wl_keyboard_send_repeat_info(keyboard, 25, 600);
          enterKeyboard(keyboard);
        },
    .get_touch = [](wl_client*, wl_resource*, uint32_t) {},
    .release = destroyResource,
};

const struct wl_output_interface outputImplementation = {.release = destroyResource};

void bindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
  wl_resource* seat = wl_resource_create(client, &wl_seat_interface, std::min(version, 7u), id);
  wl_resource_set_implementation(seat, &seatImplementation, nullptr, nullptr);
  // Sent on binding because the client learns from it which devices it may ask for. Seats from a
  // "seats" flood bind through here too, and their keyboards then receive every later key step.
  wl_seat_send_capabilities(seat, WL_SEAT_CAPABILITY_KEYBOARD | WL_SEAT_CAPABILITY_POINTER);
}

void bindOutput(wl_client* client, void*, uint32_t version, uint32_t id) {
  wl_resource* output = wl_resource_create(client, &wl_output_interface, std::min(version, 3u), id);
  wl_resource_set_implementation(output, &outputImplementation, nullptr,
                                 [](wl_resource* r) { forget(compositor.outputs, r); });
  compositor.outputs.push_back(output);
  // Geometry, mode and scale form one batch, which the client applies on the done event. The
  // refresh is in thousandths of a hertz: 60000 is 60 Hz.
  wl_output_send_geometry(output, 0, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "Fictional", "Hostile-1",
                          WL_OUTPUT_TRANSFORM_NORMAL);
  wl_output_send_mode(output, WL_OUTPUT_MODE_CURRENT, 1920, 1080, 60000);
  wl_output_send_scale(output, 1);
  wl_output_send_done(output);
  // Covers the output bound after the window was made; create_surface covers the opposite order.
  if (compositor.surface && wl_resource_get_client(compositor.surface) == client)
    wl_surface_send_enter(compositor.surface, output);
}

// Binds a global that needs no event on binding and whose resource nothing has to remember.
// libwayland stores the pointer to the table and does not copy it, so the table must outlive the
// client; those passed here are namespace constants.
template <typename Implementation>
void bindPlain(wl_client* client, const wl_interface* interface, uint32_t version, uint32_t id,
               const Implementation* implementation) {
  wl_resource* resource = wl_resource_create(client, interface, version, id);
  wl_resource_set_implementation(resource, implementation, nullptr, nullptr);
}

// Runs one line of the script, chosen by its first word; blank lines and those starting with # are
// skipped. A failed expectation only prints its line, and the script goes on.
void step(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  words >> word;
  // A missing or unreadable number gives 0. The initial value matters: once the stream has failed,
  // further reads leave the variable untouched.
  auto number = [&words] {
    long value = 0;
    words >> value;
    return value;
  };
  if (word == "await") {
    std::string what;
    words >> what;
    long n = number();
    compositor.waiting = true;
    // "await frame" has no number of its own, so it is turned into a wait for one commit more than
    // there are now.
    if (what == "frame") n = compositor.commits + 1;
    if (what == "commits" || what == "frame") {
      compositor.awaitCommits = static_cast<int>(n);
      // A count already reached must not wait: with 5 commits made, "await commits 3" goes
      // straight on, even if the window never commits again.
      if (compositor.commits >= n) compositor.waiting = false, compositor.awaitCommits = 0;
    } else {
      // Zero would disarm a libwayland timer, and the script would never resume; hence at least 1
      // ms.
      wl_event_source_timer_update(compositor.timer, static_cast<int>(std::max(1L, n)));
    }
  } else if (word == "configure") {
    // Read into locals because declarators are evaluated in order, while the order of function
    // arguments is not fixed and could swap the two.
    long w = number(), h = number();
    std::string flag;
    words >> flag;
    configure(static_cast<int>(w), static_cast<int>(h), flag == "fullscreen");
  } else if (word == "mode" || word == "scale") {
    long a = number(), b = number();
    for (wl_resource* output : compositor.outputs) {
      if (word == "mode")
        wl_output_send_mode(output, WL_OUTPUT_MODE_CURRENT, static_cast<int32_t>(a), static_cast<int32_t>(b), 60000);
      else
        wl_output_send_scale(output, static_cast<int32_t>(a));
      // Without the done event the client would hold the new mode or scale back as an unfinished
      // batch.
      wl_output_send_done(output);
    }
  } else if (word == "fractional") {
    long scale = number();
    // The protocol counts in 120ths: 180 asks for a scale of 1.5.
    for (wl_resource* fractional : compositor.fractionals)
      wp_fractional_scale_v1_send_preferred_scale(fractional, static_cast<uint32_t>(scale));
  } else if (word == "keymap") {
    std::string first;
    words >> first;
    // "real" turns into the pair of -1 that makes sendKeymap() send the compiled text with its
    // true size.
    long claimed = first == "real" ? -1 : std::atol(first.c_str());
    long bytes = first == "real" ? -1 : number();
    for (wl_resource* keyboard : compositor.keyboards) sendKeymap(keyboard, claimed, bytes);
  } else if (word == "repeat") {
    // Passed on unchecked, so a script can send a zero, negative or enormous rate.
    long rate = number(), delay = number();
    for (wl_resource* keyboard : compositor.keyboards)
      wl_keyboard_send_repeat_info(keyboard, static_cast<int32_t>(rate), static_cast<int32_t>(delay));
  } else if (word == "enter") {
    for (wl_resource* keyboard : compositor.keyboards) enterKeyboard(keyboard);
  } else if (word == "key") {
    long code = number();
    std::string how;
    words >> how;
    // Goes to every keyboard the client has made, with a time of 0. Any word but "up", or none, is
    // a press.
    for (wl_resource* keyboard : compositor.keyboards)
      wl_keyboard_send_key(keyboard, compositor.serial++, 0, static_cast<uint32_t>(code),
                           how == "up" ? WL_KEYBOARD_KEY_STATE_RELEASED : WL_KEYBOARD_KEY_STATE_PRESSED);
  } else if (word == "seats" || word == "outputs") {
    long n = number();
    for (long i = 0; i < n; ++i) {
      wl_global* global = word == "seats"
                              ? wl_global_create(compositor.display, &wl_seat_interface, 7, nullptr, bindSeat)
                              : wl_global_create(compositor.display, &wl_output_interface, 3, nullptr, bindOutput);
      // Created and removed within one step, so the client may learn of the global only when it is
      // already withdrawn and still try to bind it. That is why it is put on the `removed` list
      // and not destroyed.
      wl_global_remove(global);
      compositor.removed.push_back(global);
    }
  } else if (word == "refresh") {
    // Takes effect when the frame timer next re-arms itself. A zero would disarm that timer and
    // end all frame callbacks, hence the minimum of 1.
    compositor.refreshMs = static_cast<int>(std::max(1L, number()));
  } else if (word == "occlude" || word == "reveal") {
    // While occluded, callbacks pile up in frameCallbacks; the first tick after "reveal" completes
    // them all.
    compositor.occluded = word == "occlude";
  } else if (word == "mark") {
    compositor.mark = compositor.commits;
  } else if (word == "pointer") {
    for (wl_resource* pointer : compositor.pointers) {
      if (!compositor.surface) break;
      wl_pointer_send_enter(pointer, compositor.serial++, compositor.surface, wl_fixed_from_int(10),
                            wl_fixed_from_int(10));
      // From the version that has it, the frame event closes a group of pointer events; a client
      // may hold the enter back until it comes.
      if (wl_resource_get_version(pointer) >= WL_POINTER_FRAME_SINCE_VERSION) wl_pointer_send_frame(pointer);
    }
  } else if (word == "expect" && line.find("cursor") != std::string::npos) {
    // The cursor, buffer and scale forms are recognised by a word anywhere in the line and must be
    // tested before the plain "expect", which takes whatever is left as a commit count.
    auto* state = compositor.cursorSurface
                      ? static_cast<SurfaceState*>(wl_resource_get_user_data(compositor.cursorSurface))
                      : nullptr;
    // A cursor surface alone is not enough: it must also have a buffer committed to it.
    if (!state || !state->current) {
      std::printf("unexpected: no cursor image set on the pointer's enter\n");
      std::fflush(stdout);
    }
  } else if (word == "expect" && line.find("buffer") != std::string::npos) {
    std::string what;
    // Only steps over the word after "expect", so that the numbers come next.
    words >> what;
    long width = number(), height = number();
    auto* state =
        compositor.surface ? static_cast<SurfaceState*>(wl_resource_get_user_data(compositor.surface)) : nullptr;
    wl_shm_buffer* shm = state && state->current ? wl_shm_buffer_get(state->current) : nullptr;
    // With no window, no buffer or one outside shared memory the size counts as 0x0, which is then
    // reported as a mismatch with any real size.
    int shownWidth = shm ? wl_shm_buffer_get_width(shm) : 0, shownHeight = shm ? wl_shm_buffer_get_height(shm) : 0;
    if (shownWidth != width || shownHeight != height) {
      std::printf("unexpected: the last buffer %dx%d, expected %ldx%ld\n", shownWidth, shownHeight, width, height);
      std::fflush(stdout);
    }
  } else if (word == "expect" && line.find("scale") != std::string::npos) {
    std::string what;
    words >> what;
    long wanted = number();
    auto* state =
        compositor.surface ? static_cast<SurfaceState*>(wl_resource_get_user_data(compositor.surface)) : nullptr;
    if (!state || state->scale != wanted) {
      std::printf("unexpected: the last buffer at scale %d, expected %ld\n", state ? state->scale : 0, wanted);
      std::fflush(stdout);
    }
  } else if (word == "expect") {
    std::string what;
    words >> what;
    long least = number(), most = number();
    // Both bounds are included: with the mark at 12 and 15 commits now, 3 came since, and "expect
    // commits 3 4" holds.
    long since = compositor.commits - compositor.mark;
    if (since < least || since > most) {
      std::printf("unexpected: %ld commits since the mark, expected %ld to %ld\n", since, least, most);
      std::fflush(stdout);
    }
  } else if (word == "hold") {
    compositor.hold = true;
  } else if (word == "release") {
    // Cleared first, or releaseBuffer() would put every buffer straight back among the held ones.
    compositor.hold = false;
    std::vector<wl_resource*> held;
    held.swap(compositor.held);
    for (wl_resource* buffer : held) releaseBuffer(buffer);
  } else if (word == "disconnect") {
    // Destroying the client fires the clientGone listener set in main, which clears the pointer
    // and stops the event loop.
    if (compositor.client) wl_client_destroy(compositor.client);
  } else if (word == "error") {
    if (compositor.wmBase)
      wl_resource_post_error(compositor.wmBase, XDG_WM_BASE_ERROR_ROLE, "a planted protocol error");
  } else if (!word.empty() && word[0] != '#') {
    // A misspelt step ends the run with status 2, as a wrong command line does, so it cannot pass
    // for a step that was played.
    std::fprintf(stderr, "hostile-compositor: unknown step %s\n", line.c_str());
    std::exit(2);
  }
}

// Plays the steps up to the next await.
void play() {
  while (!compositor.waiting && compositor.next < compositor.steps.size()) step(compositor.steps[compositor.next++]);
  // The loop also stops at an await, so both tests are needed to tell the end of the script from a
  // pause. A script ending in an await is "played" only when that await is over.
  if (!compositor.waiting && compositor.next >= compositor.steps.size() && !compositor.played) {
    compositor.played = true;
    std::puts("played");
    std::fflush(stdout);
  }
}

std::string compiledKeymap() {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  // In order: rules, model, layout, variant and options.
  xkb_rule_names names{"evdev", "pc105", "us", "", ""};
  // A missing context leads to the same message and exit as a keymap that does not compile.
  xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
  if (!keymap) {
    std::fputs("hostile-compositor: no US keymap\n", stderr);
    std::exit(2);
  }
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  std::string copy(text, std::strlen(text) + 1);  // with its terminating zero, as compositors send it
  // xkbcommon hands over a string the caller has to free; the copy made above outlives it.
  std::free(text);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  return copy;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: hostile-compositor SOCKET_PATH SCRIPT\n", stderr);
    return 2;
  }
  std::ifstream script(argv[2]);
  for (std::string line; std::getline(script, line);) compositor.steps.push_back(line);
  compositor.keymap = compiledKeymap();

  compositor.display = wl_display_create();
  compositor.loop = wl_display_get_event_loop(compositor.display);
  // The socket is made by hand and handed to libwayland so that it lies at exactly the path given,
  // not at a display name under the runtime directory.
  int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", argv[1]);
  ::unlink(argv[1]);
  // bind fails when the path already exists, so a socket left by an earlier run is unlinked first.
  // libwayland expects a descriptor that is already listening.
  if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listening, 4) != 0 ||
      wl_display_add_socket_fd(compositor.display, listening) != 0) {
    std::perror("hostile-compositor: socket");
    return 2;
  }
  // libwayland serves wl_shm and its pools itself, which is what lets wl_shm_buffer_get() read the
  // game's buffers.
  wl_display_init_shm(compositor.display);
  // The number is the highest version a client may bind. At 4 it gets set_buffer_scale and
  // damage_buffer, but not the later offset request, though the table has an entry for it.
  wl_global_create(compositor.display, &wl_compositor_interface, 4, nullptr,
                   [](wl_client* client, void*, uint32_t version, uint32_t id) {
                     bindPlain(client, &wl_compositor_interface, version, id, &compositorImplementation);
                   });
  // Not bound through bindPlain(), because the "error" step needs the resource to post its error
  // on.
  wl_global_create(compositor.display, &xdg_wm_base_interface, 3, nullptr,
                   [](wl_client* client, void*, uint32_t version, uint32_t id) {
                     compositor.wmBase = wl_resource_create(client, &xdg_wm_base_interface, version, id);
                     wl_resource_set_implementation(compositor.wmBase, &wmBaseImplementation, nullptr, nullptr);
                   });
  wl_global_create(compositor.display, &zxdg_decoration_manager_v1_interface, 1, nullptr,
                   [](wl_client* client, void*, uint32_t version, uint32_t id) {
                     bindPlain(client, &zxdg_decoration_manager_v1_interface, version, id,
                               &decorationManagerImplementation);
                   });
  wl_global_create(compositor.display, &wp_viewporter_interface, 1, nullptr,
                   [](wl_client* client, void*, uint32_t version, uint32_t id) {
                     bindPlain(client, &wp_viewporter_interface, version, id, &viewporterImplementation);
                   });
  wl_global_create(compositor.display, &wp_fractional_scale_manager_v1_interface, 1, nullptr,
                   [](wl_client* client, void*, uint32_t version, uint32_t id) {
                     bindPlain(client, &wp_fractional_scale_manager_v1_interface, version, id,
                               &fractionalManagerImplementation);
                   });
  // One lasting seat and output, apart from those the flood steps add and withdraw.
  wl_global_create(compositor.display, &wl_seat_interface, 7, nullptr, bindSeat);
  wl_global_create(compositor.display, &wl_output_interface, 3, nullptr, bindOutput);

  // Static because libwayland keeps a pointer to the listener and does not copy it. The inner
  // listener is static too and can be linked to one client at a time, so the program expects a
  // single connection in a run.
  static wl_listener clientCreated;
  clientCreated.notify = [](wl_listener*, void* data) {
    compositor.client = static_cast<wl_client*>(data);
    static wl_listener clientGone;
    clientGone.notify = [](wl_listener*, void*) {
      compositor.client = nullptr;
      // Makes wl_display_run() return, whether the game left by itself, was hung up on or was
      // ended by an error.
      wl_display_terminate(compositor.display);
    };
    wl_client_add_destroy_listener(compositor.client, &clientGone);
  };
  wl_display_add_client_created_listener(compositor.display, &clientCreated);

  compositor.timer = wl_event_loop_add_timer(
      compositor.loop,
      [](void*) {
        // The timer fires once each time it is armed, and only an "await ms" arms it.
        compositor.waiting = false;
        play();
        return 0;
      },
      nullptr);
  // Frame callbacks done at 60 a second, as an output's refresh would.
  compositor.frameTimer = wl_event_loop_add_timer(
      compositor.loop,
      [](void*) {
        // Swapped into a local list because destroying a callback runs its handler, which erases
        // from frameCallbacks and would upset a loop over that list.
        std::vector<wl_resource*> due;
        if (!compositor.occluded) due.swap(compositor.frameCallbacks);
        for (wl_resource* callback : due) {
          // The time is always 0, so a client cannot pace itself by it. A callback is spent after
          // its done event and is destroyed at once.
          wl_callback_send_done(callback, 0);
          wl_resource_destroy(callback);
        }
        // Re-armed even while occluded; otherwise a later "reveal" would find no timer running.
        wl_event_source_timer_update(compositor.frameTimer, compositor.refreshMs);
        return 0;
      },
      nullptr);
  wl_event_source_timer_update(compositor.frameTimer, 16);
  compositor.input = wl_event_loop_add_fd(
      compositor.loop, STDIN_FILENO, WL_EVENT_READABLE,
      [](int fd, uint32_t, void*) {
        char buffer[64];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // At end of input the descriptor stays readable and would wake the loop without pause, so
        // the source is removed. The close is still sent below: ending the input asks the window
        // to close just as a line does.
        if (n <= 0) {
          wl_event_source_remove(compositor.input);
          compositor.input = nullptr;
        }
        if (compositor.toplevel) xdg_toplevel_send_close(compositor.toplevel);
        return 0;
      },
      nullptr);
  // The script starts once the window has its first configure's commit.
  play();
  wl_display_run(compositor.display);
  // Must come before the display is destroyed, as the globals belong to it; by now no client is
  // left to bind them.
  for (wl_global* global : compositor.removed) wl_global_destroy(global);
  wl_display_destroy(compositor.display);
  return 0;
}
