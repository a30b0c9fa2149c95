// What a screen reader says after each step of a game: a new screen, a move, a digit or a blank, the
// solution view and the way back, the game's end; with the player aids on, their outcomes (a check, a
// step of undo or redo, the solved puzzle, another puzzle of the series, a change of a cell's notes, note
// mode, a hint). A move alone is handed back as words to say once the cursor has stood still (a held
// arrow is heard where it stops): the front end waits and says them, and the narrator, told the time of
// each change, takes them as said once that wait has passed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ScreenView.h"

namespace crossnumber {

class Narrator {
 public:
  // How long a front end waits, after a move alone, before saying it.
  static constexpr int settleMs = 250;

  struct Said {
    std::string now;        // to say at once, dropping a move still waiting
    std::string whenStill;  // a move: to say once the cursor has stood still for settleMs
    GridCell stillAt{};     // the cursor whenStill speaks of
    friend bool operator==(const Said&, const Said&) = default;
  };

  // The screen as it reads after a change, at `nowMs` on any steady clock. Every call replaces a move
  // still waiting.
  Said screenChanged(const ScreenView& view, double nowMs);

  // A key the game took (its bytes), and the board record it handed after it: a digit typed over the
  // same digit, or Space on a blank cell, changes nothing on the screen, yet the player still hears where
  // it went. Returns those words, or "".
  void keyTaken(std::string_view bytes);
  std::string boardHanded(const BoardRecord& record);

  const std::optional<ScreenView>& lastView() const { return last_; }

 private:
  std::optional<ScreenView> last_;
  GridCell announced_ = startCell;   // the cursor as last spoken
  std::optional<GridCell> waiting_;  // a move handed back to say when still
  double waitingSince_ = 0;
  char key_ = '\0';  // a digit or Space taken since the last record, else '\0'
  std::optional<BoardRecord> record_;
};

}  // namespace crossnumber
