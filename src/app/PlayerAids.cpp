// The aids on one puzzle: what they keep, draw and tell.
#include "app/PlayerAids.h"

#include "board/Board.h"
#include "board/EntryPrint.h"
#include "puzzle/EntryCheck.h"
#include "screens/AidPanels.h"
#include "screens/InformationPanels.h"

namespace crossnumber {

// The series is a ring: the number after the last puzzle is the first, and the one before the
// first is the last.
int nextPuzzleNumber(int number) { return number >= lastPuzzleNumber ? firstPuzzleNumber : number + 1; }
int previousPuzzleNumber(int number) { return number <= firstPuzzleNumber ? lastPuzzleNumber : number - 1; }

// Play starts from empty progress under this puzzle's number, and a stored record replaces it only
// if it reads without error. A record that fails to read is set aside with its error.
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
}

void PuzzleAids::drawOnScreen(Services& services, const EntrySlots& slots) {
  drawAidsLegend(services);
  for (const HiddenCell& cell : hiddenCells) {
    char entry = entryOf(slots, cell.slot);
    if (entry >= '1' && entry <= '9') printEntry(services.text, cell.slot, entry, entryColor);
  }
  solvedShown_ = isSolved(puzzle_.data, slots);
  // The solved date must be set before showPanel runs, because that dereferences it without a
  // test.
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

// The key loop calls this before it acts on a key, so an undo or redo mark lasts only until the
// next key. The checked slots are reprinted in the normal colour before their list is cleared.
void PuzzleAids::beforeKey(Services& services, const EntrySlots& slots) {
  step_ = BoardAidsRecord::Step::none;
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

// The entry goes back into its slot before changed() runs, so the solved test and the saved record
// see the restored board. Printing the cell is left to the caller, which gets the change back.
std::optional<EntryChange> PuzzleAids::undo(Services& services, EntrySlots& slots) {
  std::optional<EntryChange> change = progress_.history.undo();
  if (!change) return std::nullopt;
  setEntry(slots, change->slot, change->before);
  step_ = BoardAidsRecord::Step::undone;
  stepChange_ = *change;
  changed(services, slots);
  return change;
}

std::optional<EntryChange> PuzzleAids::redo(Services& services, EntrySlots& slots) {
  std::optional<EntryChange> change = progress_.history.redo();
  if (!change) return std::nullopt;
  setEntry(slots, change->slot, change->after);
  step_ = BoardAidsRecord::Step::redone;
  stepChange_ = *change;
  changed(services, slots);
  return change;
}

// After every change of the entries: the solved mark, the panel when it comes or goes, the record saved.
void PuzzleAids::changed(Services& services, const EntrySlots& slots) {
  bool solved = isSolved(puzzle_.data, slots);
  if (solved && !progress_.solvedOn) progress_.solvedOn = setup_.today;
  // The panel is redrawn only when the solved state flips. Undoing the solving digit brings the
  // instructions back; redoing it shows the solved panel again with the first date, which is never
  // overwritten.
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
  // Set even when no entry differs, so that the next key still removes the check panel.
  checkShown_ = true;
}

BoardAidsRecord PuzzleAids::record(const EntrySlots& slots) const {
  BoardAidsRecord record;
  record.puzzle = puzzle_.number;
  record.solved = isSolved(puzzle_.data, slots);
  record.checkShown = checkShown_;
  for (int slot : checkedSlots_) {
    const HiddenCell& cell = hiddenCellBySlot(slot);
    // Grid rows and columns count from 1, the array from 0: row 1, column 2 marks differing[0][1].
    record.differing[cell.gridRow - 1][cell.gridColumn - 1] = true;
  }
  record.step = step_;
  if (step_ != BoardAidsRecord::Step::none) {
    const HiddenCell& cell = hiddenCellBySlot(stepChange_.slot);
    record.stepCell = {cell.gridRow, cell.gridColumn};
    // For a change from '3' to '7', an undo reports '3' and a redo '7'.
    record.stepEntry = step_ == BoardAidsRecord::Step::undone ? stepChange_.before : stepChange_.after;
  }
  return record;
}

// Without storage, progress lasts only as long as this object.
void PuzzleAids::save() {
  if (setup_.storage) setup_.storage->store(puzzle_.number, progressJson(progress_, puzzle_.data));
}

}  // namespace crossnumber
