// The aids on one puzzle: what they keep, draw and tell.
#include "app/PlayerAids.h"

#include "board/Board.h"
#include "board/CursorBar.h"
#include "board/EntryPrint.h"
#include "board/HiddenCellView.h"
#include "board/NoteGlyphs.h"
#include "puzzle/EntryCheck.h"
#include "screens/AidPanels.h"
#include "screens/InformationPanels.h"

namespace crossnumber {

int nextPuzzleNumber(int number) { return number >= lastPuzzleNumber ? firstPuzzleNumber : number + 1; }
int previousPuzzleNumber(int number) { return number <= firstPuzzleNumber ? lastPuzzleNumber : number - 1; }

PuzzleAids::PuzzleAids(const AidsSetup& setup, const SeriesPuzzle& puzzle) : setup_(setup), puzzle_(puzzle) {
  progress_.number = puzzle.number;
  if (!setup.storage) return;
  std::optional<std::string> bytes = setup.storage->fetch(puzzle.number);
  if (!bytes) return;
  ProgressReading reading = readProgress(*bytes, puzzle.number, puzzle.data);
  if (reading.progress)
    progress_ = std::move(*reading.progress);
  else
    setup.storage->setAside(puzzle.number, reading.error);
  notes_ = progress_.history.notes();
}

void PuzzleAids::drawOnScreen(Services& services, const EntrySlots& slots) {
  drawAidsLegend(services);
  for (const HiddenCell& cell : hiddenCells) {
    char entry = entryOf(slots, cell.slot);
    if (entry >= '1' && entry <= '9') printEntry(services.text, cell.slot, entry, entryColor);
  }
  drawNotes(services, slots);
  solvedShown_ = isSolved(puzzle_.data, slots);
  if (solvedShown_ && !progress_.solvedOn) {
    progress_.solvedOn = setup_.today;
    save();
  }
  if (solvedShown_) showPanel(services);
}

void PuzzleAids::showPanel(Services& services) {
  if (solvedShown_)
    drawSolvedPanel(services, formatDate(*progress_.solvedOn));
  else
    drawInstructionPanel(services);
}

void PuzzleAids::beforeKey(Services& services, const EntrySlots& slots) {
  step_ = BoardAidsRecord::Step::none;
  if (hintShown_) {
    markHint(services, slots, false);
    hintShown_ = false;
    showPanel(services);
  } else {
    hint_.reset();
  }
  if (!checkShown_) return;
  checkShown_ = false;
  for (int slot : checkedSlots_) printEntry(services.text, slot, entryOf(slots, slot), entryColor);
  checkedSlots_.clear();
  showPanel(services);
}

void PuzzleAids::entryStored(Services& services, const EntrySlots& slots, int slot, char before) {
  char after = entryOf(slots, slot);
  if (after == before) return;  // the same digit again: no change to undo
  progress_.history.record({slot, before, after});
  changed(services, slots);
}

std::optional<EntryChange> PuzzleAids::undo(Services& services, EntrySlots& slots) {
  std::optional<EntryChange> change = progress_.history.undo();
  if (!change) return std::nullopt;
  setEntry(slots, change->slot, change->before);
  if (change->ofNotes()) notes_.set(change->slot, change->notesBefore);
  step_ = BoardAidsRecord::Step::undone;
  stepChange_ = *change;
  changed(services, slots);
  return change;
}

std::optional<EntryChange> PuzzleAids::redo(Services& services, EntrySlots& slots) {
  std::optional<EntryChange> change = progress_.history.redo();
  if (!change) return std::nullopt;
  setEntry(slots, change->slot, change->after);
  if (change->ofNotes()) notes_.set(change->slot, change->notesAfter);
  step_ = BoardAidsRecord::Step::redone;
  stepChange_ = *change;
  changed(services, slots);
  return change;
}

// After every change of the entries: the solved mark, the panel when it comes or goes, the record saved.
void PuzzleAids::changed(Services& services, const EntrySlots& slots) {
  bool solved = isSolved(puzzle_.data, slots);
  if (solved && !progress_.solvedOn) progress_.solvedOn = setup_.today;
  if (solved != solvedShown_) {
    solvedShown_ = solved;
    showPanel(services);
  }
  save();
}

void PuzzleAids::check(Services& services, const EntrySlots& slots) {
  checkedSlots_ = differingSlots(puzzle_.data, slots);
  for (int slot : checkedSlots_) printEntry(services.text, slot, entryOf(slots, slot), differingEntryColor);
  drawCheckPanel(services, static_cast<int>(checkedSlots_.size()));
  checkShown_ = true;
}

Color PuzzleAids::cursorBarColour() const { return noteMode_ ? notes::noteColor : crossnumber::cursorBarColour; }

bool PuzzleAids::changeNotes(Services& services, const EntrySlots& slots, int slot, int digit) {
  const char entry = entryOf(slots, slot);
  if (entry >= '1' && entry <= '9') return false;
  const NoteDigits before = notes_.get(slot);
  if (digit == 0)
    notes_.clear(slot);
  else
    notes_.toggle(slot, digit);
  if (notes_.get(slot) == before) return false;
  progress_.history.record({slot, entry, entry, before, notes_.get(slot)});
  showHiddenCell(services, hiddenCellBySlot(slot), slots.get(slot), notes_.get(slot));
  save();
  return true;
}

void PuzzleAids::drawNotes(Services& services, const EntrySlots& slots) {
  for (const HiddenCell& cell : hiddenCells) {
    const char entry = entryOf(slots, cell.slot);
    if (notes_.get(cell.slot) != 0 && !(entry >= '1' && entry <= '9'))
      drawCellNotes(services, cell, notes_.get(cell.slot));
  }
}

namespace {

constexpr Color hintMarkColor = Color::yellow;  // the cursor bar's colour: where to look

}  // namespace

// The hint's marks: a wrong entry in the check's colour; else the cell's shade block (its notes hidden)
// and its line's total in yellow. Unmarked, the cell shows what it holds and the total its own colour.
void PuzzleAids::markHint(Services& services, const EntrySlots& slots, bool marked) {
  const Hint& hint = *hint_;
  const int slot = *slotAtTextPosition(textRowOf(hint.cell.row), textColumnOf(hint.cell.column));
  if (hint.kind == HintKind::wrongEntry) {
    printEntry(services.text, slot, entryOf(slots, slot), marked ? differingEntryColor : entryColor);
    return;
  }
  const HiddenCell& cell = hiddenCellBySlot(slot);
  if (marked) {
    showHiddenCell(services, cell, "", 0);
    leaveToPolicy(services.text.setTextColor(hintMarkColor));
    leaveToPolicy(services.text.locate(cell.textRow, cell.textColumn));
    services.text.printText(shadeBlock);
  } else {
    showHiddenCell(services, cell, slots.get(slot), notes_.get(slot));
  }
  printLineTotal(services.text, puzzle_.data, hint.inRow, hint.lineNumber, marked ? hintMarkColor : boardTotalsColor);
}

std::optional<PuzzleAids::HintStep> PuzzleAids::hint(Services& services, const EntrySlots& slots) {
  if (hint_ && !hintShown_) {
    // The press right after the hint: what it leads to, on the cell it marked.
    const Hint shown = *hint_;
    hint_.reset();
    const int slot = *slotAtTextPosition(textRowOf(shown.cell.row), textColumnOf(shown.cell.column));
    return HintStep{slot, shown.kind == HintKind::wrongEntry ? ' ' : static_cast<char>('0' + shown.digit)};
  }
  hint_ = findHint(puzzle_.data, slots);
  if (!hint_) return std::nullopt;
  hintShown_ = true;
  markHint(services, slots, true);
  drawHintPanel(services, hint_->kind == HintKind::wrongEntry, hintReason(*hint_), hintDetail(*hint_));
  const int slot = *slotAtTextPosition(textRowOf(hint_->cell.row), textColumnOf(hint_->cell.column));
  return HintStep{slot, '\0'};
}

BoardAidsRecord PuzzleAids::record(const EntrySlots& slots) const {
  BoardAidsRecord record;
  record.puzzle = puzzle_.number;
  record.solved = isSolved(puzzle_.data, slots);
  record.checkShown = checkShown_;
  for (int slot : checkedSlots_) {
    const HiddenCell& cell = hiddenCellBySlot(slot);
    record.differing[cell.gridRow - 1][cell.gridColumn - 1] = true;
  }
  record.step = step_;
  if (step_ != BoardAidsRecord::Step::none) {
    const HiddenCell& cell = hiddenCellBySlot(stepChange_.slot);
    record.stepCell = {cell.gridRow, cell.gridColumn};
    record.stepEntry = step_ == BoardAidsRecord::Step::undone ? stepChange_.before : stepChange_.after;
  }
  record.noteMode = noteMode_;
  if (hintShown_ && hint_) {
    record.hintShown = true;
    record.hintCell = hint_->cell;
    record.hintWrongEntry = hint_->kind == HintKind::wrongEntry;
    record.hintInRow = hint_->inRow;
    record.hintLine = hint_->lineNumber;
    record.hintReason = hintReason(*hint_);
    record.hintDetail = hintDetail(*hint_);
  }
  return record;
}

void PuzzleAids::save() {
  if (setup_.storage) setup_.storage->store(puzzle_.number, progressJson(progress_, puzzle_.data));
}

}  // namespace crossnumber
