// The board record the game must hand its platform under a key stream, for the key fuzzer: made from the
// model's own state (which screen is up, the entries, the cursor) and the puzzle's solution and totals as
// the series has them, never from the game's record code.
#pragma once

#include <string>

#include "PuzzleScreenModel.h"
#include "puzzle/BoardRecord.h"

namespace crossnumber::model {

// The record after the keys so far: on the puzzle screen every given digit, every hidden cell's entry
// ('\0' none, a digit, or ' ' blanked), the ten totals and the cursor's grid cell; on the solution view
// the same and the solved grid; once the player has quit, only that the board is closed.
BoardRecord expectedBoardRecord(const PuzzleScreenModel& screen);

// Empty when `handed` is the model's record; otherwise the first field that differs, in words.
std::string boardRecordMismatch(const BoardRecord& handed, const PuzzleScreenModel& screen);

}  // namespace crossnumber::model
