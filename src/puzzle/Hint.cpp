// The hint finder over the line reasoning's candidate masks. The lines are tried from the fewest open
// cells on, because a line with one open cell is the plainest reason a player can be given.
#include "puzzle/Hint.h"

#include <bit>
#include <utility>

#include "puzzle/LineReasoning.h"

namespace crossnumber {

namespace {

constexpr int indexOf(int gridRow, int gridColumn) { return 5 * (gridRow - 1) + (gridColumn - 1); }

// The entry of a hidden cell as a digit, 0 for none or a blank.
int entryDigit(const EntrySlots& slots, int gridRow, int gridColumn) {
  auto slot = slotAtTextPosition(textRowOf(gridRow), textColumnOf(gridColumn));
  if (!slot) return 0;
  const std::string& entry = slots.get(*slot);
  return entry.size() == 1 && entry[0] >= '1' && entry[0] <= '9' ? entry[0] - '0' : 0;
}

// The reasons are built by appending to one string: the web build carries this code, and every
// temporary string costs it.
void appendNumber(std::string& text, int value) {
  if (value >= 10) appendNumber(text, value / 10);
  text += static_cast<char>('0' + value % 10);
}

void appendLine(std::string& text, bool inRow, int number, bool capital) {
  text += inRow ? (capital ? "Row " : "row ") : (capital ? "Column " : "column ");
  appendNumber(text, number);
}

}  // namespace

std::string hintReason(const Hint& hint) {
  std::string text;
  if (hint.kind == HintKind::wrongEntry) {
    appendLine(text, true, hint.cell.row, true);
    text += ", ";
    appendLine(text, false, hint.cell.column, false);
    text += ": ";
    appendNumber(text, hint.digit);
    text += " is wrong";
    return text;
  }
  appendLine(text, hint.inRow, hint.lineNumber, true);
  if (hint.openCells == 1) {
    text += ": its total leaves ";
    appendNumber(text, hint.digit);
    return text;
  }
  text += ": only ";
  appendNumber(text, hint.digit);
  text += " left makes ";
  appendNumber(text, hint.openSum);
  return text;
}

std::string hintDetail(const Hint& hint) {
  std::string text;
  if (hint.helperNumber != 0) {
    text += "once ";
    appendLine(text, hint.helperIsRow, hint.helperNumber, false);
    text += " rules some out";
  } else if (hint.afterNarrowing) {
    text += "once other lines rule some out";
  }
  return text;
}

namespace {

// The first open cell of the line that these candidates settle.
std::optional<Hint> settledBy(const GridLine& line, const CandidateGrid& candidates, KnownCells known) {
  const LineFillings fillings = lineFillings(candidates, known, line);
  for (int k = 0; k < fillings.count; ++k) {
    if (std::popcount(fillings.supported[k]) != 1) continue;
    Hint hint;
    hint.cell = {fillings.open[k] / 5 + 1, fillings.open[k] % 5 + 1};
    hint.digit = std::countr_zero(fillings.supported[k]);
    hint.inRow = line.isRow;
    hint.lineNumber = line.number;
    hint.openSum = fillings.sum;
    hint.openCells = fillings.count;
    return hint;
  }
  return std::nullopt;
}

// The line with the helper's fillings applied to the helper's open cells first.
std::optional<Hint> settledWithHelper(const GridLine& line, const GridLine& helper, CandidateGrid candidates,
                                      KnownCells known) {
  const LineFillings struck = lineFillings(candidates, known, helper);
  for (int k = 0; k < struck.count; ++k) candidates[static_cast<std::size_t>(struck.open[k])] &= struck.supported[k];
  std::optional<Hint> hint = settledBy(line, candidates, known);
  if (hint) {
    hint->helperIsRow = helper.isRow;
    hint->helperNumber = helper.number;
  }
  return hint;
}

}  // namespace

std::optional<Hint> findHint(const PuzzleData& puzzle, const EntrySlots& slots) {
  for (const HiddenCell& cell : hiddenCells) {
    const int entry = entryDigit(slots, cell.gridRow, cell.gridColumn);
    if (entry != 0 && entry != puzzle.solution[cell.gridRow - 1][cell.gridColumn - 1]) {
      Hint hint;
      hint.kind = HintKind::wrongEntry;
      hint.cell = {cell.gridRow, cell.gridColumn};
      hint.digit = entry;
      hint.lineNumber = cell.gridRow;
      return hint;
    }
  }

  // Givens and right entries are known; an open cell may hold what its row and column do not.
  KnownCells known = 0;
  CandidateGrid candidates{};
  for (int row = 1; row <= gridSize; ++row)
    for (int column = 1; column <= gridSize; ++column) {
      const int digit = isHidden(row, column) ? entryDigit(slots, row, column) : puzzle.solution[row - 1][column - 1];
      if (digit == 0) continue;
      known |= 1U << indexOf(row, column);
      candidates[static_cast<std::size_t>(indexOf(row, column))] = digitBit(digit);
    }
  if (known == (1U << 25) - 1) return std::nullopt;
  for (int row = 1; row <= gridSize; ++row)
    for (int column = 1; column <= gridSize; ++column) {
      if ((known & (1U << indexOf(row, column))) != 0) continue;
      DigitMask left = allDigits;
      for (int k = 1; k <= gridSize; ++k) {
        if ((known & (1U << indexOf(row, k))) != 0) left &= static_cast<DigitMask>(~candidates[indexOf(row, k)]);
        if ((known & (1U << indexOf(k, column))) != 0) left &= static_cast<DigitMask>(~candidates[indexOf(k, column)]);
      }
      candidates[static_cast<std::size_t>(indexOf(row, column))] = left;
    }

  const std::array<GridLine, 10> lines = gridLinesOf(puzzle);
  std::array<int, 10> order{};
  std::array<int, 10> openCount{};
  for (int i = 0; i < 10; ++i) {
    order[i] = i;
    for (int cell : lines[i].cells) openCount[i] += (known & (1U << cell)) == 0 ? 1 : 0;
  }
  // Fewest open cells first, in line order among equals: an insertion sort of ten, which keeps the web
  // build smaller than the library's stable sort.
  for (std::size_t i = 1; i < order.size(); ++i)
    for (std::size_t k = i; k > 0 && openCount[order[k - 1]] > openCount[order[k]]; --k)
      std::swap(order[k - 1], order[k]);

  std::optional<Hint> hint;
  for (int i = 0; i < 10 && !hint; ++i) hint = settledBy(lines[static_cast<std::size_t>(order[i])], candidates, known);
  // Then with the help of one line crossing an open cell of the line.
  for (int i = 0; i < 10 && !hint; ++i) {
    const GridLine& line = lines[static_cast<std::size_t>(order[i])];
    for (int crossing : line.cells) {
      if ((known & (1U << crossing)) != 0) continue;
      const int helper = line.isRow ? 5 + crossing % 5 : crossing / 5;
      if ((hint = settledWithHelper(line, lines[static_cast<std::size_t>(helper)], candidates, known))) break;
    }
  }
  if (!hint) {
    // Let every line strike what it can and look again.
    CandidateGrid narrowed = candidates;
    if (narrowByLines(puzzle, narrowed, known))
      for (int i = 0; i < 10 && !hint; ++i)
        hint = settledBy(lines[static_cast<std::size_t>(order[i])], narrowed, known);
    if (hint) hint->afterNarrowing = true;
  }
  return hint;
}

}  // namespace crossnumber
