// Window properties read and written: a property read whole and kept only in the type and format asked
// for (any client may set a root property, in any format, and a list read in the wrong format would be
// read past its end), and the ones the game's window carries.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace crossnumber {

// The 32-bit items of `property` on `window`, or none unless it has type `type` and format 32.
std::vector<uint32_t> readProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type, uint32_t maxItems);

// A window named by a window property, or 0.
xcb_window_t windowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

void setProperty8(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                  std::string_view bytes);
void setProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                   const std::vector<uint32_t>& items);

}  // namespace crossnumber
