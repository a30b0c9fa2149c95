// The hint of the player aids: from the entries on the board, one hidden cell that a single grid row or
// column settles, with the reason in one line; or, where an entry differs from the solution, that entry,
// since reasoning from it would mislead. Pure and deterministic: the same board gives the same hint.
#pragma once

#include <optional>
#include <string>

#include "puzzle/BoardGeometry.h"
#include "puzzle/EntrySlots.h"
#include "puzzle/PuzzleData.h"

namespace crossnumber {

enum class HintKind {
  wrongEntry,  // `cell` holds `digit`, which is not the solution's
  settled,     // the line settles `cell` to `digit`
};

struct Hint {
  HintKind kind = HintKind::settled;
  GridCell cell{};
  int digit = 0;
  // The line that settles the cell (for a wrong entry, the cell's row).
  bool inRow = true;
  int lineNumber = 0;  // 1-5
  // What the line's open cells (hidden, with no right entry) add up to, and how many there are.
  int openSum = 0;
  int openCells = 0;
  // Where the line settles the cell only once a crossing line has struck digits from its cells: that
  // line (0 when none was needed), or several lines' striking (`afterNarrowing`, no single helper).
  bool helperIsRow = false;
  int helperNumber = 0;
  bool afterNarrowing = false;
  friend bool operator==(const Hint&, const Hint&) = default;
};

// Why, in one line: "Row 2: only 8 left makes 19", "Row 1, column 2: 6 is wrong".
std::string hintReason(const Hint& hint);
// What the reason rests on besides the board, if anything: "once column 3 rules some out".
std::string hintDetail(const Hint& hint);

// Each line fits the instruction panel's width after its two blanks of margin.
inline constexpr int hintReasonWidth = 30;

// A wrong entry, the first in reading order, comes before any reasoning. Otherwise every hidden cell
// without a right entry is open: the candidates of an open cell are the digits not yet in its row or
// column, and a line settles a cell when every filling of its open cells (different digits, adding up to
// the total less its known digits) puts the same digit there. Lines with fewer open cells are tried
// first, rows before columns. Where no line does, one crossing line's fillings may strike enough first;
// where none alone does, all lines strike what they can. Nothing when every hidden cell holds its right
// digit.
std::optional<Hint> findHint(const PuzzleData& puzzle, const EntrySlots& slots);

}  // namespace crossnumber
