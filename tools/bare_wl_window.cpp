// bare-wl-window: the least a Wayland program of this kind does, with libwayland-client and xdg-shell
// alone. It maps a toplevel, draws one frame into a wl_shm buffer (blue, the title band's colour, so that
// the same probe sees the first frame of both programs) and then only dispatches events until the
// compositor closes it. scripts/measure.sh runs it beside the game, so that the game's start-up time,
// wake-ups and memory can be read against what the compositor and libwayland cost.
//
//   bare-wl-window [WIDTH HEIGHT]     (640 480 by default)
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "xdg-shell-client.h"

namespace {

struct Bare {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wmBase = nullptr;
  bool configured = false;
  bool closed = false;
  int width = 0;  // the compositor's size, 0 for the program's own
  int height = 0;
};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* bare = static_cast<Bare*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0)
    bare->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  else if (std::strcmp(interface, wl_shm_interface.name) == 0)
    bare->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
    bare->wmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
}

const wl_registry_listener registryListener = {.global = &onGlobal,
                                               .global_remove = [](void*, wl_registry*, uint32_t) {}};
const xdg_wm_base_listener wmBaseListener = {
    .ping = [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }};
const xdg_surface_listener surfaceListener = {.configure = [](void* data, xdg_surface* surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<Bare*>(data)->configured = true;
}};
const xdg_toplevel_listener toplevelListener = {
    .configure =
        [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
          static_cast<Bare*>(data)->width = width;
          static_cast<Bare*>(data)->height = height;
        },
    .close = [](void* data, xdg_toplevel*) { static_cast<Bare*>(data)->closed = true; },
    .configure_bounds = [](void*, xdg_toplevel*, int32_t, int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

}  // namespace

int main(int argc, char** argv) {
  int width = 640;
  int height = 480;
  if (argc == 3) {
    width = std::atoi(argv[1]);
    height = std::atoi(argv[2]);
  }
  if ((argc != 1 && argc != 3) || width <= 0 || height <= 0) {
    std::fputs("usage: bare-wl-window [WIDTH HEIGHT]\n", stderr);
    return 2;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fputs("bare-wl-window: cannot connect to the Wayland display\n", stderr);
    return 1;
  }
  Bare bare;
  wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &bare);
  wl_display_roundtrip(display);
  if (!bare.compositor || !bare.shm || !bare.wmBase) {
    std::fputs("bare-wl-window: the compositor lacks wl_compositor, wl_shm or xdg_wm_base\n", stderr);
    return 1;
  }
  xdg_wm_base_add_listener(bare.wmBase, &wmBaseListener, nullptr);
  wl_surface* surface = wl_compositor_create_surface(bare.compositor);
  xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(bare.wmBase, surface);
  xdg_surface_add_listener(xdgSurface, &surfaceListener, &bare);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
  xdg_toplevel_add_listener(toplevel, &toplevelListener, &bare);
  xdg_toplevel_set_title(toplevel, "bare-wl-window");
  wl_surface_commit(surface);
  // One frame for each size the compositor gives (a tiling one sends its size after the first
  // configure and waits for a frame of it).
  int drawnWidth = 0;
  int drawnHeight = 0;
  while (!bare.closed && wl_display_dispatch(display) >= 0) {
    if (!bare.configured) continue;
    bare.configured = false;
    if (bare.width > 0 && bare.height > 0) {
      width = bare.width;
      height = bare.height;
    }
    if (width == drawnWidth && height == drawnHeight) {
      wl_surface_commit(surface);
      continue;
    }
    drawnWidth = width;
    drawnHeight = height;
    int stride = width * 4;
    size_t bytes = static_cast<size_t>(stride) * height;
    int fd = memfd_create("bare-wl-window", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) return 1;
    auto* pixels = static_cast<uint32_t*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (pixels == MAP_FAILED) return 1;
    for (size_t i = 0; i < bytes / 4; ++i) pixels[i] = 0xFF0000AA;  // opaque: the unused byte set
    wl_shm_pool* pool = wl_shm_create_pool(bare.shm, fd, static_cast<int32_t>(bytes));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    munmap(pixels, bytes);
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage_buffer(surface, 0, 0, width, height);
    wl_surface_commit(surface);
  }
  wl_display_disconnect(display);
  return 0;
}
