// bare-xcb-window: the least an X client of this kind does. It opens a window through xcb, paints it
// the blue of the game's title band with one PutImage and then only waits for events, blocking in
// xcb_wait_for_event as the game blocks in its poll while it waits for a key. scripts/measure.sh runs it
// beside the game, so that the game's start-up time, idle CPU, wake-ups and memory can be read against what
// xcb and the X server cost on the same machine in the same minute. It assumes a 24-bit true-colour screen,
// as the measurement's Xvfb has.
//
//   bare-xcb-window [WIDTH HEIGHT]     (640 480 by default)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  int width = 640;
  int height = 480;
  if (argc == 3) {
    width = std::atoi(argv[1]);
    height = std::atoi(argv[2]);
  }
  if ((argc != 1 && argc != 3) || width <= 0 || height <= 0 || width > 4096 || height > 4096) {
    std::fputs("usage: bare-xcb-window [WIDTH HEIGHT]\n", stderr);
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("bare-xcb-window: cannot connect to the X display\n", stderr);
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_window_t window = xcb_generate_id(c);
  const uint32_t values[] = {XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(c, screen->root_depth, window, screen->root, 0, 0, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_EVENT_MASK, values);
  const char title[] = "bare-xcb-window";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
  xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, window, 0, nullptr);
  xcb_map_window(c, window);

  // The blue of the game's title band, so that the same probe sees the first frame of both programs; sent
  // in bands of rows that fit a request without BIG-REQUESTS.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x0000AA);
  int rowsPerRequest = std::max(1, 200000 / (width * 4));
  auto paint = [&] {
    for (int y = 0; y < height; y += rowsPerRequest) {
      int rows = std::min(rowsPerRequest, height - y);
      xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, static_cast<uint16_t>(width), static_cast<uint16_t>(rows),
                    0, static_cast<int16_t>(y), 0, screen->root_depth, static_cast<uint32_t>(rows * width * 4),
                    reinterpret_cast<const uint8_t*>(pixels.data() + static_cast<size_t>(y) * width));
    }
    xcb_flush(c);
  };
  paint();
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    if ((event->response_type & 0x7F) == XCB_EXPOSE) paint();
    std::free(event);
  }
  xcb_disconnect(c);
  return 0;
}
