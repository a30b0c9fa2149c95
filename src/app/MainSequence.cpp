// The main sequence. Closing the window (QuitRequested) at any point goes straight to the shut-down.
#include "app/MainSequence.h"

#include "app/CellCursor.h"
#include "app/KeyLoop.h"
#include "display/Status.h"
#include "puzzle/Board.h"
#include "puzzle/EntrySlots.h"
#include "screens/ClosingScreen.h"
#include "screens/InformationPanels.h"
#include "screens/PuzzleHeader.h"
#include "screens/TitleScreen.h"

namespace crossnumber {

namespace {

constexpr int graphicsMode = 12;
constexpr int textMode = 0;

}  // namespace

void drawTitle(Services& services) {
  leaveToPolicy(services.graphics.setScreenMode(graphicsMode));
  drawTitleScreen(services);
}

void drawPuzzleScreen(Services& services, KeyboardLocks& locks) {
  GraphicsServices& graphics = services.graphics;
  leaveToPolicy(graphics.resetViewport());
  leaveToPolicy(graphics.clearScreen());
  services.failures.install();
  drawPuzzleHeader(services);
  leaveToPolicy(graphics.setViewport(0, 56, 639, 479));
  drawBoard(services);
  drawInstructionPanel(services);
  drawKeyLegend(services);
  drawAdvertPanel(services);
  adjustKeyboardLocks(services, locks);
}

void playPuzzle(Services& services) {
  EntrySlots slots;
  CellCursor cursor;
  runKeyLoop(services, slots, cursor);
}

int shutDown(Services& services, const KeyboardLocks& locks) {
  // The shut-down runs under the failure policy even when the window was closed on the title screen.
  services.failures.install();
  restoreKeyboardLocks(services, locks);
  leaveToPolicy(services.graphics.setScreenMode(textMode));
  drawClosingScreen(services);
  services.platform.finish(services.memory);
  return 0;
}

int runGame(Platform& platform) {
  Services services(platform);
  KeyboardLocks locks;
  try {
    drawTitle(services);
    blinkPromptUntilKey(services);
    drawPuzzleScreen(services, locks);
    playPuzzle(services);
  } catch (const QuitRequested&) {
    // The window was closed: the shut-down follows as after Q.
  }
  return shutDown(services, locks);
}

}  // namespace crossnumber
