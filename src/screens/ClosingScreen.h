// The closing screen in text mode 0.
#pragma once

#include "display/Services.h"

namespace crossnumber {

void drawClosingScreen(Services& services);

}  // namespace crossnumber
