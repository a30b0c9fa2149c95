// The instruction panel, the key legend and the advertisement panel around the board.
#pragma once

#include "display/Services.h"

namespace crossnumber {

void drawInstructionPanel(Services& services);
void drawKeyLegend(Services& services);
void drawAdvertPanel(Services& services);

}  // namespace crossnumber
