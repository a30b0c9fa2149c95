// What a screen reader must get from the puzzle screen under a key stream, for the key fuzzer: the
// board's text as the model has it (givens, entries and shade blocks, grid lines and totals, or the whole
// solution view while it is shown) and the header's caption naming the puzzle and its date.
#pragma once

#include <string>

#include "PuzzleScreenModel.h"
#include "display/ReadableText.h"

namespace crossnumber::model {

// Empty when every cell of the board's area (text rows 5 to 18, columns 5 to 32: what the solution view
// covers) reads what the model says: a character in its colour where the board or the view printed one,
// nothing elsewhere (an entry that a check shown finds differing in light red). Otherwise the first cell
// that differs.
std::string boardTextMismatch(const ReadableText& text, const PuzzleScreenModel& screen);

// Empty when the header's second caption line (text row 3, 41 cells from column 37, green) reads
// "PUZZLE #n", six blanks and the puzzle's date, between blanks.
std::string headerTextMismatch(const ReadableText& text, const ModelPuzzle& puzzle);

}  // namespace crossnumber::model
