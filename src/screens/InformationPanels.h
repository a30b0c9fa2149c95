// The instruction panel, the key legend and the advertisement panel around the board.
#pragma once

#include "display/Services.h"

namespace crossnumber {

void drawInstructionPanel(Services& services);
// The instruction panel's red double frame alone, drawn over the edge pixels of the text inside it.
void drawInstructionFrame(Services& services);
void drawKeyLegend(Services& services);
void drawAdvertPanel(Services& services);

}  // namespace crossnumber
