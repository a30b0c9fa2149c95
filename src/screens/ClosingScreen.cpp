// Placeholder until this part is written.
#include "screens/ClosingScreen.h"

void drawClosingScreen(Services&) {}
