// Whether assistive technology is on in this session, as toolkits ask it: the session bus's
// org.a11y.Bus object, its org.a11y.Status properties IsEnabled and ScreenReaderEnabled. Asked over the
// bus's socket by hand (a few hundred bytes each way), so that a start without it maps no D-Bus or GLib
// library at all.
#pragma once

#include <optional>
#include <string>

namespace crossnumber {

// The socket of a D-Bus address ("unix:path=/run/user/1000/bus", "unix:abstract=/tmp/dbus-x,guid=..."),
// the first of a list that names one; none for other transports. `abstract` is set for the abstract namespace.
struct BusSocket {
  std::string path;
  bool abstract = false;
  friend bool operator==(const BusSocket&, const BusSocket&) = default;
};
std::optional<BusSocket> busSocketOf(const std::string& address);

// True when either property is true. False, quickly, when there is no session bus, no such object, or
// the bus does not answer within `timeoutMs`; NO_AT_BRIDGE=1 in the environment turns it off, as it
// does for toolkits.
bool assistiveTechnologyOn(int timeoutMs = 500);

}  // namespace crossnumber
