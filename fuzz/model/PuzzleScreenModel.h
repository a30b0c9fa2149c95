// A reference model of the puzzle screen under a stream of keys and pointer presses, for the key fuzzer:
// where the cursor stands,
// what the 12 entry slots hold, whether the solution is shown and whether the player has quit, after
// every key; and what the board must show for that on the display. Its tables are written out from the
// game's rules (the movement table, the hidden cells in reading order), not taken from the game's code;
// the puzzle is one of the series (SeriesModel.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "SeriesModel.h"
#include "display/DisplayMemory.h"

namespace crossnumber::model {

struct TextPosition {
  int row, column;
  bool operator==(const TextPosition&) const = default;
};

class PuzzleScreenModel {
 public:
  static constexpr int slots = 12;

  // The puzzle stays the caller's and must outlive the model. With `aids` the player aids are on: U or
  // Ctrl+Z undoes the last change of an entry or of notes and puts the cursor on its cell, R or Ctrl+Y
  // redoes it, C shows the entries that differ from the solution until the next key, N turns note mode
  // on and off (digits toggle the cell's notes, Space clears them, a cell holding a digit keeps them),
  // H shows a hint until the next key and H right after it enters what the hint leads to, Page Down and
  // Page Up leave the puzzle for the next or the previous one.
  explicit PuzzleScreenModel(const ModelPuzzle& puzzle, bool aids = false) : puzzle_(&puzzle), aids_(aids) {}
  const ModelPuzzle& puzzle() const { return *puzzle_; }

  // One key as the keyboard gave it (one byte, or 0 and a scan code).
  void press(std::string_view key);
  // A pointer press at an absolute game pixel: anywhere in a hidden cell's square of the board (its three
  // character boxes and the grid lines round them, up to half-way to the next cell) the cursor goes to
  // that cell; anywhere else, and on the solution view, it changes nothing. It counts as a key.
  void pressAt(GamePixel pixel);
  void take(const InputEvent& event);

  TextPosition cursor() const { return cellOfSlot(cursorSlot_); }
  // The slot of the cell under the cursor.
  int cursorSlot() const { return cursorSlot_; }
  // Slot 0 to 12: "", a digit "1" to "9", or " " after Space; slot 0 is never written.
  const std::string& entry(int slot) const { return entries_.at(slot); }
  bool showingSolution() const { return showingSolution_; }
  bool quit() const { return quit_; }
  int keysPressed() const { return keysPressed_; }

  // With the aids on.
  enum class Left { no, forNext, forPrevious };
  bool aids() const { return aids_; }
  Left left() const { return left_; }  // the loop ended on Page Down or Page Up
  bool checkShown() const { return checkShown_; }
  bool differs(int slot) const;  // while a check is shown: the slot's digit is not the solution's
  bool solved() const;           // every slot holds its digit of the solution
  enum class Step { none, undone, redone };
  Step step() const { return step_; }  // what the last key did by undo or redo
  int stepSlot() const { return stepSlot_; }
  bool noteMode() const { return noteMode_; }
  uint16_t notes(int slot) const { return notes_.at(slot); }  // bit d for digit d
  // The hint shown: a wrong entry the model finds itself (the first in reading order); a cell that a line
  // settles it learns from the game's record, which must name an empty cell of that line (learnHint).
  struct HintShown {
    int slot = 0;  // 0: none shown
    bool wrong = false;
    bool inRow = true;
    int line = 0;
  };
  const HintShown& hint() const { return hint_; }
  bool awaitsHintCell() const { return hint_.slot == 0 && hintAsked_; }
  // Empty when the record's hint may be the one asked for; then the model takes its cell and line.
  std::string learnHint(int gridRow, int gridColumn, bool inRow, int line, bool wrong);
  // The changes of entries kept for undo: the oldest half folded into one change per slot from the
  // empty board when there are more than this.
  static constexpr std::size_t historyLimit = 150;

  // The text position of a hidden cell's slot (1 to 12).
  static TextPosition cellOfSlot(int slot);
  // Where the cursor bar lies under the cell of a slot, in puzzle-viewport pixels.
  static int barX(int slot) { return 8 * cellOfSlot(slot).column - 8; }
  static int barY(int slot) { return 16 * cellOfSlot(slot).row - 54; }

 private:
  const ModelPuzzle* puzzle_;
  int cursorSlot_ = 1;
  std::array<std::string, slots + 1> entries_{};
  bool showingSolution_ = false;
  bool quit_ = false;
  int keysPressed_ = 0;

  struct Change {
    int slot;
    std::string before, after;
    uint16_t notesBefore = 0, notesAfter = 0;  // differ only for a change of notes
  };
  void record(Change change);
  void change(int slot, const std::string& entry);
  void noteKey(const std::string& upper);
  void aidKey(const std::string& upper);
  void hintKey();
  void beforeAidsKey();
  bool aids_ = false;
  Left left_ = Left::no;
  std::vector<Change> history_;
  std::size_t done_ = 0;
  bool checkShown_ = false;
  Step step_ = Step::none;
  int stepSlot_ = 0;
  bool noteMode_ = false;
  std::array<uint16_t, slots + 1> notes_{};
  HintShown hint_;
  bool hintAsked_ = false;    // an H showed a hint: its cell, if the model cannot know it, is learnt
  HintShown hintRemembered_;  // the hint of the key before, for an H right after it
};

// Empty when the display shows what the model says: each of the 25 cells of the grid (a given digit in
// white, an entry in light cyan, a shade block in white for a blank or untouched cell; while the solution
// is shown every digit of the solution in light cyan), the cursor bar in yellow under the cursor's cell
// and under no other hidden cell (under none while the solution is shown), and the text cursor on the
// cursor's cell; while a check is shown, a differing entry in light red. With the aids: a cell's notes
// in light grey, each digit of a 3x4 font at its keypad place in the cell's 24x16 inside, the bar light
// grey in note mode, a hint's cell as a yellow shade block (a wrong entry's in light red). Otherwise what
// differs first.
std::string boardMismatch(const DisplayMemory& memory, const PuzzleScreenModel& screen);

}  // namespace crossnumber::model
