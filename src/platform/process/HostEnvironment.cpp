// Looking at the host's environment and sockets.
#include "HostEnvironment.h"

#include <sys/stat.h>

namespace crossnumber {

bool isSet(const char* value) { return value && *value; }

bool isSocket(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace crossnumber
