// The player aids on one puzzle (the game's --aids): the puzzle's progress loaded when it comes up and
// saved after every change, undo and redo over its history, the check on request and the solved mark.
// A run without the aids never makes one, and nothing of this is drawn or kept.
#pragma once

#include <optional>
#include <vector>

#include "display/Services.h"
#include "puzzle/BoardRecord.h"
#include "puzzle/EntryHistory.h"
#include "puzzle/ProgressStorage.h"
#include "puzzle/PuzzleProgress.h"
#include "puzzle/PuzzleSeries.h"
#include "puzzle/SeriesDate.h"

namespace crossnumber {

// What a run with the aids is given by its platform.
struct AidsSetup {
  ProgressStorage* storage = nullptr;  // none: nothing is kept between runs
  CalendarDate today{1995, 5, 15};     // the day a puzzle solved now is marked with
};

// The number Page Down and Page Up lead to from `number`: the series wraps around at both ends.
int nextPuzzleNumber(int number);
int previousPuzzleNumber(int number);

class PuzzleAids {
 public:
  // Loads the puzzle's progress from the storage; a damaged record is set aside and the puzzle starts empty.
  PuzzleAids(const AidsSetup& setup, const SeriesPuzzle& puzzle);

  // The entries the puzzle comes up with.
  EntrySlots entries() const { return progress_.history.entries(); }
  const PuzzleProgress& progress() const { return progress_; }

  // What the aids add to a puzzle screen just drawn: their legend, the entries kept, the solved panel.
  void drawOnScreen(Services& services, const EntrySlots& slots);

  // Before any key is acted on: a check still shown is taken away, and no step of undo is told any more.
  void beforeKey(Services& services, const EntrySlots& slots);

  // The key loop stored a digit or the blank in `slot`, where `before` was.
  void entryStored(Services& services, const EntrySlots& slots, int slot, char before);

  // Undo and redo: the change taken back or made again, already in `slots`; nothing at either end.
  std::optional<EntryChange> undo(Services& services, EntrySlots& slots);
  std::optional<EntryChange> redo(Services& services, EntrySlots& slots);

  // Shows the entries that differ from the solution in their own colour, and their count in the panel.
  void check(Services& services, const EntrySlots& slots);

  // The aids' part of the board record.
  BoardAidsRecord record(const EntrySlots& slots) const;

 private:
  void changed(Services& services, const EntrySlots& slots);
  void showPanel(Services& services);
  void save();

  const AidsSetup& setup_;
  const SeriesPuzzle& puzzle_;
  PuzzleProgress progress_;
  bool solvedShown_ = false;
  std::vector<int> checkedSlots_;  // the slots shown as differing
  bool checkShown_ = false;
  BoardAidsRecord::Step step_ = BoardAidsRecord::Step::none;
  EntryChange stepChange_{1, '\0', '\0'};
};

}  // namespace crossnumber
