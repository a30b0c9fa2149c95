// Reading and writing window properties.
#include "X11Properties.h"

#include <cstdlib>
#include <cstring>

namespace crossnumber {

// Reads wait for the server's reply and return a vector that is empty after a failed request, a
// missing property or a mismatch, so callers judge the result by its size. Writes replace the
// whole old value and only queue a request: nothing is returned, and a refusal by the server
// arrives later among the connection's events.
std::vector<uint32_t> readProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type, uint32_t maxItems) {
  std::vector<uint32_t> items;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, maxItems), nullptr);
  if (!reply) return items;
  // On a type mismatch the server still replies, naming the actual type but sending no value.
  if (reply->type == type && reply->format == 32) {
    int length = xcb_get_property_value_length(reply);
    // The length counts bytes: 16 bytes make 4 items.
    auto count = static_cast<size_t>(length > 0 ? length : 0) / 4;
    items.resize(count);
    if (count > 0) std::memcpy(items.data(), xcb_get_property_value(reply), count * 4);
  }
  // xcb allocates replies with malloc and leaves them to the caller to free.
  std::free(reply);
  return items;
}

xcb_window_t windowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  std::vector<uint32_t> value = readProperty32(connection, window, property, XCB_ATOM_WINDOW, 1);
  // With one item asked for, a longer list yields its first window.
  return value.size() == 1 ? value[0] : 0;
}

void setProperty8(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                  std::string_view bytes) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8, static_cast<uint32_t>(bytes.size()),
                      bytes.data());
}

void setProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                   const std::vector<uint32_t>& items) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                      static_cast<uint32_t>(items.size()), items.data());
}

}  // namespace crossnumber
