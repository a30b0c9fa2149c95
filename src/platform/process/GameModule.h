// The game's own modules: parts of the program in shared objects of their own, loaded only when a run
// needs them, so that a start without them maps none of the libraries they bring (the Wayland window's on
// X11, GLib and ATK without a screen reader).
#pragma once

#include <string>

namespace crossnumber {

// The module `fileName` from beside the executable (a build tree), else from where the package installs
// the modules, relative to the executable; bound at once and never closed. nullptr when neither loads,
// with the loader's last word in `error`.
void* openGameModule(const std::string& fileName, std::string& error);

}  // namespace crossnumber
