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

// The puzzle screen's picture from the header to the panels, on a cleared display.
void drawPuzzlePicture(Services& services, const SeriesPuzzle& puzzle) {
  drawPuzzleHeader(services, headingOf(puzzle));
  leaveToPolicy(services.graphics.setViewport(0, 56, 639, 479));
  drawBoard(services, puzzle.data);
  drawInstructionPanel(services);
  drawKeyLegend(services);
  drawAdvertPanel(services);
}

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
  drawPuzzlePicture(services, puzzle);
  adjustKeyboardLocks(services, locks);
}

void playPuzzle(Services& services, const SeriesPuzzle& puzzle) {
  EntrySlots slots;
  CellCursor cursor;
  runKeyLoop(services, puzzle.data, slots, cursor);
}

void playWithAids(Services& services, const SeriesPuzzle& first, const AidsSetup& aids) {
  SeriesPuzzle puzzle = first;
  for (;;) {
    KeyLoopEnd end = KeyLoopEnd::quit;
    {
      // The aids of this puzzle, which refer to it, end before the next puzzle takes its place.
      PuzzleAids puzzleAids(aids, puzzle);
      EntrySlots slots = puzzleAids.entries();
      CellCursor cursor;
      puzzleAids.drawOnScreen(services, slots);
      end = runKeyLoop(services, puzzle.data, slots, cursor, &puzzleAids);
    }
    if (end == KeyLoopEnd::quit) return;
    puzzle = seriesPuzzle(end == KeyLoopEnd::nextPuzzle ? nextPuzzleNumber(puzzle.number)
                                                        : previousPuzzleNumber(puzzle.number));
    // The whole screen again for the other puzzle: its header names it, its board and totals are its own.
    leaveToPolicy(services.graphics.resetViewport());
    leaveToPolicy(services.graphics.clearScreen());
    drawPuzzlePicture(services, puzzle);
  }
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

int runGame(Platform& platform, const SeriesPuzzle& puzzle, const AidsSetup* aids) {
  Services services(platform);
  KeyboardLocks locks;
  try {
    drawTitle(services, puzzle);
    blinkPromptUntilKey(services);
    drawPuzzleScreen(services, locks, puzzle);
    if (aids)
      playWithAids(services, puzzle, *aids);
    else
      playPuzzle(services, puzzle);
  } catch (const QuitRequested&) {
    // The window was closed: the shut-down follows as after Q.
  }
  return shutDown(services, locks);
}

}  // namespace crossnumber
