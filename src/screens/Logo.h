// The QOVA logo, drawn from the pen as the lower-left corner at the macro scale the caller has set.
#pragma once

#include "display/Services.h"

namespace crossnumber {

void drawLogoInitial(Services& services);
void drawLogoLetters(Services& services);

}  // namespace crossnumber
