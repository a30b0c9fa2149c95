// Placeholder until this part is written.
#include "screens/InformationPanels.h"

void drawInstructionPanel(Services&) {}
void drawKeyLegend(Services&) {}
void drawAdvertPanel(Services&) {}
