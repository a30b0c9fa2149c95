// The closing screen in text mode 0.
#pragma once

#include "display/Services.h"

void drawClosingScreen(Services& services);
