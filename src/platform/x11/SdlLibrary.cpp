// Loading SDL2 at run time.
#include "SdlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/WindowUnavailable.h"

namespace crossnumber {

SdlLibrary sdlLibrary;

namespace {

// The function named in the library, or a throw naming what is missing (an older SDL than the one built
// against). The handle is closed first: nothing of a library found incomplete is kept.
template <typename Function>
void lookUp(void* handle, const char* name, Function& field) {
  field = reinterpret_cast<Function>(dlsym(handle, name));
  if (field) return;
  const char* cause = dlerror();
  std::string why = cause ? cause : std::string(name) + " is missing";
  dlclose(handle);
  throw WindowUnavailable("cannot load SDL2: " + why);
}

}  // namespace

SdlLibrary openSdlLibrary(const char* file) {
  // Every symbol bound now, so that a broken library fails here with its cause, not later in a call; kept
  // local, so that nothing else in the process resolves against it.
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* cause = dlerror();
    throw WindowUnavailable("cannot load SDL2: " + std::string(cause ? cause : file));
  }
  SdlLibrary found;
#define CROSSNUMBER_SDL_LOOK_UP(name) lookUp(handle, #name, found.name);
  CROSSNUMBER_SDL_FUNCTIONS(CROSSNUMBER_SDL_LOOK_UP)
#undef CROSSNUMBER_SDL_LOOK_UP
  lookUp(handle, "SDL_GetWindowWMInfo", found.SDL_GetWindowWMInfo);
  return found;
}

void loadSdlLibrary() {
  static bool loaded = false;
  if (loaded) return;
  sdlLibrary = openSdlLibrary(sdlLibraryFile);
  loaded = true;
}

}  // namespace crossnumber
