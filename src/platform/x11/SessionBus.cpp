// The session bus of the game's process.
#include "SessionBus.h"

#include <cstdlib>
#include <string>

#include "platform/process/HostEnvironment.h"

namespace crossnumber {

namespace {

// The user bus that the library finds by itself, without launching anything.
bool userBusExists() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!isSet(runtime)) return false;
  return isSocket(std::string(runtime) + "/bus");
}

}  // namespace

void refuseBusAutolaunch() {
  if (isSet(std::getenv("DBUS_SESSION_BUS_ADDRESS")) || userBusExists()) return;
  // An address of no known transport: connecting fails at once, and the library does not go on to
  // autolaunch. Only this process (which starts no others) sees it.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace crossnumber
