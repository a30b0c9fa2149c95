// The game's X window and its properties.
#include "X11Window.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "WindowIcon.h"
#include "X11Properties.h"
#include "display/Palette.h"
#include "platform/WindowUnavailable.h"

namespace crossnumber {

namespace {

constexpr const char* windowTitle = "The KELVANTRO Crossnumber";
// Instance and class, as the desktop file is named: docks and task switchers match the window to it.
constexpr std::string_view windowClass{"crossnumber\0crossnumber\0", 24};

const xcb_visualtype_t* visualOf(const xcb_screen_t* screen) {
  for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen); depth.rem > 0; xcb_depth_next(&depth))
    for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0;
         xcb_visualtype_next(&visual))
      if (visual.data->visual_id == screen->root_visual) return visual.data;
  return nullptr;
}

// A colormap of the window's own whose cells 0 to 15 hold the palette: a window manager installs the
// colormap of the window that has the focus.
xcb_colormap_t paletteColormap(const X11Connection& x, const xcb_screen_t* screen) {
  xcb_connection_t* c = x.get();
  xcb_colormap_t colormap = xcb_generate_id(c);
  xcb_create_colormap(c, XCB_COLORMAP_ALLOC_ALL, colormap, screen->root, screen->root_visual);
  std::array<xcb_coloritem_t, palette.size()> cells{};
  for (size_t i = 0; i < palette.size(); ++i) {
    cells[i].pixel = static_cast<uint32_t>(i);
    // X colour values are 16 bits wide: 0xAA becomes 0xAAAA.
    cells[i].red = static_cast<uint16_t>(((palette[i] >> 16) & 0xFF) * 0x101);
    cells[i].green = static_cast<uint16_t>(((palette[i] >> 8) & 0xFF) * 0x101);
    cells[i].blue = static_cast<uint16_t>((palette[i] & 0xFF) * 0x101);
    cells[i].flags = XCB_COLOR_FLAG_RED | XCB_COLOR_FLAG_GREEN | XCB_COLOR_FLAG_BLUE;
  }
  xcb_store_colors(c, colormap, static_cast<uint32_t>(cells.size()), cells.data());
  return colormap;
}

// The area of the screen the desktop leaves to windows (its work area), or the whole screen.
PixelSize usableArea(const X11Connection& x) {
  const xcb_screen_t* screen = x.screen();
  std::vector<uint32_t> area = readProperty32(x.get(), screen->root, x.atoms().netWorkarea, XCB_ATOM_CARDINAL, 4);
  if (area.size() == 4 && area[2] > 0 && area[3] > 0 && area[2] <= screen->width_in_pixels &&
      area[3] <= screen->height_in_pixels)
    return {static_cast<int>(area[2]), static_cast<int>(area[3])};
  return {screen->width_in_pixels, screen->height_in_pixels};
}

// WM_NORMAL_HINTS: below 1x the digits would be shrunk unevenly, so the window may not be made smaller
// than the picture, unless the screen itself is; its place and size are the program's choice.
void setSizeHints(const X11Connection& x, xcb_window_t window, PixelSize client) {
  constexpr uint32_t programPosition = 4, programSize = 8, minimumSize = 16;
  std::vector<uint32_t> hints(18, 0);
  hints[0] = programPosition | programSize | minimumSize;
  hints[3] = static_cast<uint32_t>(client.width);
  hints[4] = static_cast<uint32_t>(client.height);
  hints[5] = static_cast<uint32_t>(std::min(frameWidth, client.width));
  hints[6] = static_cast<uint32_t>(std::min(frameHeight, client.height));
  setProperty32(x.get(), window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints);
}

void setProperties(const X11Connection& x, xcb_window_t window, PixelSize client) {
  xcb_connection_t* c = x.get();
  const X11Atoms& atoms = x.atoms();
  setProperty8(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, windowTitle);
  setProperty8(c, window, atoms.netWmName, atoms.utf8String, windowTitle);
  setProperty8(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, windowClass);
  setProperty32(c, window, atoms.wmProtocols, XCB_ATOM_ATOM, {atoms.wmDeleteWindow});
  setProperty32(c, window, atoms.netWmPid, XCB_ATOM_CARDINAL, {static_cast<uint32_t>(getpid())});
  std::array<char, 256> host{};
  if (gethostname(host.data(), host.size() - 1) == 0)
    setProperty8(c, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, host.data());
  // WM_HINTS: the window takes the keyboard focus and starts in the normal state.
  constexpr uint32_t inputHint = 1, stateHint = 2, normalState = 1;
  setProperty32(c, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                {inputHint | stateHint, 1, normalState, 0, 0, 0, 0, 0, 0});
  setSizeHints(x, window, client);
  // The game's own icon for title bars and task switchers: width, height, then ARGB pixels.
  std::vector<uint32_t> icon;
  icon.reserve(2 + static_cast<size_t>(windowIconSize) * windowIconSize);
  icon.push_back(static_cast<uint32_t>(windowIconSize));
  icon.push_back(static_cast<uint32_t>(windowIconSize));
  icon.insert(icon.end(), windowIconPixels, windowIconPixels + static_cast<size_t>(windowIconSize) * windowIconSize);
  setProperty32(c, window, atoms.netWmIcon, XCB_ATOM_CARDINAL, icon);
}

}  // namespace

X11WindowMade makeGameWindow(const X11Connection& x) {
  xcb_connection_t* c = x.get();
  const xcb_screen_t* screen = x.screen();
  const xcb_visualtype_t* visual = visualOf(screen);
  if (!visual) throw WindowUnavailable("the X display " + x.name() + " names no visual of its own screen");
  X11WindowMade made;
  made.format = pixelFormatOf(x, *visual, screen->root_depth);
  bool paletted = visual->_class == XCB_VISUAL_CLASS_PSEUDO_COLOR || visual->_class == XCB_VISUAL_CLASS_GRAY_SCALE;
  if (paletted) made.ownColormap = paletteColormap(x, screen);

  made.usable = usableArea(x);
  made.size = firstClientSize(made.usable, assumedDecorations);
  int left = std::max(0, (screen->width_in_pixels - made.size.width) / 2);
  int top = std::max(0, (screen->height_in_pixels - made.size.height) / 2);
  made.window = xcb_generate_id(c);
  const uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                          XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                          XCB_EVENT_MASK_PROPERTY_CHANGE;
  // Black behind the picture from the start, where the server clears a newly shown or enlarged window
  // (cell 0 of a colormap of its own).
  const uint32_t values[] = {made.ownColormap ? 0 : screen->black_pixel, 0, events,
                             made.ownColormap ? made.ownColormap : screen->default_colormap};
  xcb_create_window(c, screen->root_depth, made.window, screen->root, static_cast<int16_t>(left),
                    static_cast<int16_t>(top), static_cast<uint16_t>(made.size.width),
                    static_cast<uint16_t>(made.size.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
  setProperties(x, made.window, made.size);
  xcb_map_window(c, made.window);
  return made;
}

std::optional<PixelSize> refittedFirstSize(const X11Connection& x, xcb_window_t window, PixelSize usable,
                                           PixelSize first) {
  std::vector<uint32_t> extents = readProperty32(x.get(), window, x.atoms().netFrameExtents, XCB_ATOM_CARDINAL, 4);
  // left, right, top, bottom; a manager's claim larger than the screen is no frame.
  if (extents.size() != 4 || extents[0] + extents[1] >= static_cast<uint32_t>(usable.width) ||
      extents[2] + extents[3] >= static_cast<uint32_t>(usable.height))
    return std::nullopt;
  Decorations frame{static_cast<int>(extents[2]), static_cast<int>(extents[0]), static_cast<int>(extents[3]),
                    static_cast<int>(extents[1])};
  PixelSize fitting = firstClientSize(usable, frame);
  if (fitting.width == first.width && fitting.height == first.height) return std::nullopt;
  setSizeHints(x, window, fitting);
  const xcb_screen_t* screen = x.screen();
  const uint32_t values[] = {
      static_cast<uint32_t>(std::max(0, (screen->width_in_pixels - fitting.width) / 2 - frame.left)),
      static_cast<uint32_t>(std::max(0, (screen->height_in_pixels - fitting.height) / 2 - frame.top)),
      static_cast<uint32_t>(fitting.width), static_cast<uint32_t>(fitting.height)};
  xcb_configure_window(x.get(), window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  return fitting;
}

}  // namespace crossnumber
