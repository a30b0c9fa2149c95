// The desktop window made readable by screen readers: when assistive technology is on, the window's
// platform is put behind the game's reader (reader/ReaderPlatform.h), whose views and words go to the
// accessibility module, loaded then and only then.
#pragma once

#include <memory>

#include "display/Platform.h"

namespace crossnumber {

// `window` itself when assistive technology is off or the module cannot start (said on stderr then).
std::unique_ptr<Platform> withAccessibility(std::unique_ptr<Platform> window);

}  // namespace crossnumber
