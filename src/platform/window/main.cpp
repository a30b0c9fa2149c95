// The game's entry point. It blocks the termination signals before anything else happens, then loads the
// window program (crossnumber-window.so) and runs it. Loading SDL and the libraries of every display and
// sound system it links takes some 8 ms; done by the executable itself, a signal in that time would end
// the process by default instead of ending the run in order. This file uses the C library alone, so that
// the executable loads nothing else before the signals are blocked.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "SignalBlock.h"

namespace {

// The window program's entry point (WindowMain.cpp).
using WindowMain = int (*)(int, char**);

// Loads the window program from beside the executable: first where an installation puts it
// (CROSSNUMBER_WINDOW_PROGRAM, relative to the executable's folder), then in that folder itself (a build
// tree). Returns its entry point, or null with the last loader error in `why`.
WindowMain loadWindowProgram(char* why, size_t whySize) {
  char self[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) {
    std::snprintf(why, whySize, "cannot find the executable's folder");
    return nullptr;
  }
  self[length] = '\0';
  if (char* slash = std::strrchr(self, '/')) slash[1] = '\0';
  const char* const places[] = {CROSSNUMBER_WINDOW_PROGRAM, "crossnumber-window.so"};
  for (const char* relative : places) {
    char path[PATH_MAX];
    if (std::snprintf(path, sizeof path, "%s%s", self, relative) >= static_cast<int>(sizeof path)) continue;
    if (access(path, F_OK) != 0) {
      std::snprintf(why, whySize, "no %s", path);
      continue;
    }
    // Lazily, as the libraries it links are bound when loaded with an executable (its own relocations
    // are bound at once all the same: it is linked with -z now).
    void* program = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    if (!program) {
      std::snprintf(why, whySize, "%s", dlerror());
      return nullptr;
    }
    if (auto entry = reinterpret_cast<WindowMain>(dlsym(program, "crossnumberWindowMain"))) return entry;
    std::snprintf(why, whySize, "%s has no entry point", path);
    return nullptr;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  crossnumber::blockTerminationSignals();
  char why[PATH_MAX + 200] = "";
  WindowMain windowMain = loadWindowProgram(why, sizeof why);
  if (!windowMain) {
    std::fprintf(stderr, "crossnumber: cannot load the window program: %s\n", why);
    return 1;
  }
  return windowMain(argc, argv);
}
