// The puzzle screen's header band with the small logo and caption box, the grey backdrop and the banner.
#pragma once

#include "display/Services.h"

namespace crossnumber {

void drawPuzzleHeader(Services& services);
void drawBanner(Services& services);

}  // namespace crossnumber
