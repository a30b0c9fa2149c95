// The run from start to end: title, puzzle screen, key loop, shut-down.
#pragma once

#include "app/KeyboardLocks.h"
#include "app/PlayerAids.h"
#include "display/Platform.h"
#include "display/Services.h"
#include "puzzle/PuzzleSeries.h"

namespace crossnumber {

// Runs the whole game on the platform with one puzzle of the series, #5 unless another is chosen, and
// returns the exit status (0). With `aids` the player aids are on (PlayerAids.h); without, the run is the
// 1995 game. A display failure before the run-wide failure policy is installed throws FatalDisplayError.
int runGame(Platform& platform, const SeriesPuzzle& puzzle = builtInPuzzle(), const AidsSetup* aids = nullptr);

// The stages of runGame, in its order, on services and locks the caller keeps: a caller may save what a
// stage left (the display memory, the failure policy and the graphics state) and go on from a copy of it
// another time. A stage cut short by QuitRequested leaves only shutDown to follow.
// Mode 12 and the title screen; its blinking prompt (blinkPromptUntilKey) comes next.
void drawTitle(Services& services, const SeriesPuzzle& puzzle = builtInPuzzle());
// After the title's key: the display cleared, the failure policy installed, the puzzle screen, NumLock off.
void drawPuzzleScreen(Services& services, KeyboardLocks& locks, const SeriesPuzzle& puzzle = builtInPuzzle());
// The key loop on new entry slots and cursor, until Q.
void playPuzzle(Services& services, const SeriesPuzzle& puzzle = builtInPuzzle());
// The same with the aids on: the puzzle's kept entries on the board, and Page Down and Page Up bringing
// up the next and the previous puzzle of the series on the same screen, until Q.
void playWithAids(Services& services, const SeriesPuzzle& puzzle, const AidsSetup& aids);
// The locks given back, the closing screen in text mode, the platform's finish; returns the exit status.
int shutDown(Services& services, const KeyboardLocks& locks);

}  // namespace crossnumber
