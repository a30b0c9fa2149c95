// The main sequence. Closing the window (QuitRequested) at any point goes straight to the shut-down.
#include "app/MainSequence.h"

#include "app/CellCursor.h"
#include "app/KeyLoop.h"
#include "board/Board.h"
#include "display/Status.h"
#include "puzzle/EntrySlots.h"
#include "screens/ClosingScreen.h"
#include "screens/InformationPanels.h"
#include "screens/PuzzleHeader.h"
#include "screens/TitleScreen.h"

namespace crossnumber {

namespace {

constexpr int graphicsMode = 12;
constexpr int textMode = 0;

PuzzleHeading headingOf(const SeriesPuzzle& puzzle) { return {puzzle.number, puzzle.date}; }

}  // namespace

void drawTitle(Services& services, const SeriesPuzzle& puzzle) {
  leaveToPolicy(services.graphics.setScreenMode(graphicsMode));
  drawTitleScreen(services, headingOf(puzzle));
}

void drawPuzzleScreen(Services& services, KeyboardLocks& locks, const SeriesPuzzle& puzzle) {
  GraphicsServices& graphics = services.graphics;
  leaveToPolicy(graphics.resetViewport());
  leaveToPolicy(graphics.clearScreen());
  services.failures.install();
  drawPuzzleHeader(services, headingOf(puzzle));
  leaveToPolicy(graphics.setViewport(0, 56, 639, 479));
  drawBoard(services, puzzle.data);
  drawInstructionPanel(services);
  drawKeyLegend(services);
  drawAdvertPanel(services);
  adjustKeyboardLocks(services, locks);
}

void playPuzzle(Services& services, const SeriesPuzzle& puzzle) {
  EntrySlots slots;
  CellCursor cursor;
  runKeyLoop(services, puzzle.data, slots, cursor);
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

int runGame(Platform& platform, const SeriesPuzzle& puzzle) {
  Services services(platform);
  KeyboardLocks locks;
  try {
    drawTitle(services, puzzle);
    blinkPromptUntilKey(services);
    drawPuzzleScreen(services, locks, puzzle);
    playPuzzle(services, puzzle);
  } catch (const QuitRequested&) {
    // The window was closed: the shut-down follows as after Q.
  }
  return shutDown(services, locks);
}

}  // namespace crossnumber
