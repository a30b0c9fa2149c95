// The session bus of the game's process.
#include "SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace crossnumber {

namespace {

bool isSet(const char* value) { return value && *value; }

// The user bus that the library finds by itself, without launching anything.
bool userBusExists() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!isSet(runtime)) return false;
  struct stat info;
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

void refuseBusAutolaunch() {
  if (isSet(std::getenv("DBUS_SESSION_BUS_ADDRESS")) || userBusExists()) return;
  // An address of no known transport: connecting fails at once, and the library does not go on to
  // autolaunch. Only this process (which starts no others) sees it.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace crossnumber
