// What the window's start-up reads of the host: environment variables and sockets.
#pragma once

#include <string>

namespace crossnumber {

// Whether an environment variable's value (null when unset) says anything.
bool isSet(const char* value);

// Whether `path` names a socket.
bool isSocket(const std::string& path);

}  // namespace crossnumber
