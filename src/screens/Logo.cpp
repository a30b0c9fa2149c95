// Placeholder until this part is written.
#include "screens/Logo.h"

void drawLogoInitial(Services&) {}
void drawLogoLetters(Services&) {}
