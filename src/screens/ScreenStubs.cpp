// Placeholder bodies until the screens are drawn.
#include "screens/ClosingScreen.h"
#include "screens/InformationPanels.h"
#include "screens/Logo.h"
#include "screens/PuzzleHeader.h"
#include "screens/TitleScreen.h"

// Every drawing call here returns at once without touching the display; only the key wait uses the
// services passed in.
void drawTitleScreen(Services&) {}
void blinkPromptUntilKey(Services& services) {
  // Polls with no pause between tries; the key that ends the loop is dropped, so the caller cannot
  // learn which it was.
  while (services.text.pollKey().empty()) {
  }
}
void drawLogoInitial(Services&) {}
void drawLogoLetters(Services&) {}
void drawPuzzleHeader(Services&) {}
void drawBanner(Services&) {}
void drawInstructionPanel(Services&) {}
void drawKeyLegend(Services&) {}
void drawAdvertPanel(Services&) {}
void drawClosingScreen(Services&) {}
