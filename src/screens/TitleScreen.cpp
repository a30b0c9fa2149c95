// Placeholder until this part is written.
#include "screens/TitleScreen.h"

void drawTitleScreen(Services&) {}
void blinkPromptUntilKey(Services& services) {
  while (services.text.pollKey().empty()) {
  }
}
