// The words the accessibility module is handed for a screen, made from the reader's view.
#pragma once

#include "AccessibleScreen.h"
#include "reader/ScreenView.h"

namespace crossnumber {

// The screen's words; on the title, where the prompt blinks, `before` (the title as last handed) keeps
// the prompt's line while it is out, so that the title reads the same throughout.
AccessibleScreen accessibleScreenOf(const ScreenView& view, const AccessibleScreen* before);

}  // namespace crossnumber
