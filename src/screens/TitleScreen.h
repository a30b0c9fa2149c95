// The title screen and its blinking prompt.
#pragma once

#include "display/Services.h"

namespace crossnumber {

void drawTitleScreen(Services& services);
// Returns after the first pass whose poll found a key; the key is dropped.
void blinkPromptUntilKey(Services& services);

}  // namespace crossnumber
