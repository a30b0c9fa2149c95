// Finding and loading the game's modules.
#include "GameModule.h"

#include <dlfcn.h>
#include <unistd.h>

namespace crossnumber {

void* openGameModule(const std::string& fileName, std::string& error) {
  char self[4096];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) {
    error = "cannot tell where the game's executable is";
    return nullptr;
  }
  std::string folder(self, static_cast<std::size_t>(length));
  folder = folder.substr(0, folder.rfind('/') + 1);
  error.clear();
  bool found = false;
  std::string installed = folder;
  installed.append(CROSSNUMBER_MODULE_FROM_GAMES).append("/").append(fileName);
  for (const std::string& path : {folder + fileName, installed}) {
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    // A module that is there but cannot be bound says more than one that is not there.
    const char* why = dlerror();
    bool here = access(path.c_str(), F_OK) == 0;
    if (why && (error.empty() || (here && !found))) error = why;
    found = found || here;
  }
  return nullptr;
}

}  // namespace crossnumber
