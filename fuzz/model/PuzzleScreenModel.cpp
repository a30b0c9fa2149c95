// The puzzle screen model: the tables of the puzzle and the cursor, and the pixels they must show.
#include "PuzzleScreenModel.h"

#include <cstring>

#include "board/CursorBar.h"
#include "display/Font.h"

namespace crossnumber::model {

namespace {

// The hidden cells in reading order: slot k stands at hiddenCellPositions[k - 1].
constexpr std::array<TextPosition, PuzzleScreenModel::slots> hiddenCellPositions = {{
    {7, 11},
    {7, 19},
    {9, 7},
    {9, 15},
    {9, 23},
    {11, 11},
    {11, 19},
    {13, 7},
    {13, 15},
    {13, 23},
    {15, 11},
    {15, 19},
}};

// The cursor's next cell for each key, from each hidden cell.
struct Moves {
  TextPosition from, right, left, up, down;
};
constexpr std::array<Moves, PuzzleScreenModel::slots> moveTable = {{
    {{7, 11}, {7, 19}, {9, 7}, {15, 11}, {11, 11}},
    {{7, 19}, {9, 23}, {7, 11}, {15, 19}, {11, 19}},
    {{9, 7}, {9, 15}, {11, 11}, {13, 7}, {13, 7}},
    {{9, 15}, {9, 23}, {9, 7}, {13, 15}, {13, 15}},
    {{9, 23}, {11, 19}, {9, 15}, {13, 23}, {13, 23}},
    {{11, 11}, {11, 19}, {13, 7}, {7, 11}, {15, 11}},
    {{11, 19}, {13, 23}, {11, 11}, {7, 19}, {15, 19}},
    {{13, 7}, {13, 15}, {15, 11}, {9, 7}, {9, 7}},
    {{13, 15}, {13, 23}, {13, 7}, {9, 15}, {9, 15}},
    {{13, 23}, {15, 19}, {13, 15}, {9, 23}, {9, 23}},
    {{15, 11}, {15, 19}, {7, 19}, {11, 11}, {7, 11}},
    {{15, 19}, {7, 11}, {15, 11}, {11, 19}, {7, 19}},
}};

constexpr uint8_t shadeBlock = 0xB0;
constexpr uint8_t white = 15, lightCyan = 11, lightRed = 12, yellow = 14, lightGrey = 7;

// The notes' digits as a player sees them, 3 x 4, '#' lit; digit d's top-left pixel at its keypad place:
// column (d - 1) % 3 at x 2, 10, 18 of the cell's inside, row (d - 1) / 3 at y 0, 6, 12.
constexpr std::array<std::array<const char*, 4>, 9> noteGlyphs = {{
    {"##.", ".#.", ".#.", "###"},
    {"###", ".##", "#..", "###"},
    {"###", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#"},
    {"###", "##.", "..#", "##."},
    {"#..", "###", "#.#", "###"},
    {"###", "..#", "..#", "..#"},
    {"###", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#"},
}};

int slotAt(TextPosition cell) {
  for (int slot = 1; slot <= PuzzleScreenModel::slots; ++slot)
    if (hiddenCellPositions[slot - 1] == cell) return slot;
  return 0;
}

// A key as the loop compares it: "a" to "z" in every byte become capitals.
std::string upperCased(std::string_view key) {
  std::string upper(key);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string cursorKey(uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// A glyph's pixel row as the display holds it: eight colour indices, leftmost first, in one word.
uint64_t glyphRow(uint8_t character, int row, uint8_t colour) {
  uint8_t bits = cp437Font[character][row];
  uint64_t pixels = 0;
  uint8_t bytes[8];
  for (int x = 0; x < 8; ++x) bytes[x] = (bits & (0x80 >> x)) ? colour : 0;
  std::memcpy(&pixels, bytes, sizeof pixels);
  return pixels;
}

// Empty when the text cell shows the character in the colour, on black.
std::string cellMismatch(const DisplayMemory& memory, TextPosition cell, uint8_t character, uint8_t colour) {
  for (int row = 0; row < DisplayMemory::cellHeight; ++row) {
    uint64_t shown = 0;
    const size_t at = static_cast<size_t>(16 * (cell.row - 1) + row) * DisplayMemory::width + 8 * (cell.column - 1);
    std::memcpy(&shown, memory.pixels.data() + at, sizeof shown);
    if (shown != glyphRow(character, row, colour))
      return "the cell at text row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column) +
             " does not show character " + std::to_string(character) + " in colour " + std::to_string(colour) +
             " (pixel row " + std::to_string(row) + ")";
  }
  return {};
}

}  // namespace

TextPosition PuzzleScreenModel::cellOfSlot(int slot) { return hiddenCellPositions.at(slot - 1); }

bool PuzzleScreenModel::differs(int slot) const {
  const TextPosition cell = cellOfSlot(slot);
  const std::string& entry = entries_.at(slot);
  const char digit = static_cast<char>('0' + puzzle_->solution[(cell.row - 5) / 2 - 1][(cell.column - 3) / 4 - 1]);
  return checkShown_ && entry.size() == 1 && entry != " " && entry[0] != digit;
}

bool PuzzleScreenModel::solved() const {
  for (int slot = 1; slot <= slots; ++slot) {
    const TextPosition cell = cellOfSlot(slot);
    const char digit = static_cast<char>('0' + puzzle_->solution[(cell.row - 5) / 2 - 1][(cell.column - 3) / 4 - 1]);
    if (entries_.at(slot) != std::string(1, digit)) return false;
  }
  return true;
}

// A change into the history; past the limit the oldest half is folded into one change of the entry and
// one of the notes per slot from the empty board.
void PuzzleScreenModel::record(Change made) {
  history_.resize(done_);
  history_.push_back(std::move(made));
  done_ = history_.size();
  if (history_.size() <= historyLimit) return;
  const std::size_t folded = history_.size() / 2;
  std::array<std::string, slots + 1> left{};
  std::array<uint16_t, slots + 1> notesLeft{};
  for (std::size_t i = 0; i < folded; ++i) {
    left[history_[i].slot] = history_[i].after;
    if (history_[i].notesBefore != history_[i].notesAfter) notesLeft[history_[i].slot] = history_[i].notesAfter;
  }
  std::vector<Change> shorter;
  for (int s = 1; s <= slots; ++s) {
    if (!left[s].empty()) shorter.push_back({s, "", left[s]});
    if (notesLeft[s] != 0) shorter.push_back({s, left[s], left[s], 0, notesLeft[s]});
  }
  shorter.insert(shorter.end(), history_.begin() + static_cast<std::ptrdiff_t>(folded), history_.end());
  history_ = shorter;
  done_ = history_.size();
}

// An entry typed with the aids on goes into the history, unless it is what the cell holds.
void PuzzleScreenModel::change(int slot, const std::string& entry) {
  if (aids_ && entries_[slot] != entry) record({slot, entries_[slot], entry});
  entries_[slot] = entry;
}

// In note mode a digit toggles that note and Space clears the notes, of a cell that holds no digit.
void PuzzleScreenModel::noteKey(const std::string& upper) {
  const std::string& entry = entries_[cursorSlot_];
  if (entry.size() == 1 && entry != " ") return;
  const uint16_t before = notes_[cursorSlot_];
  const uint16_t after = upper == " " ? 0 : static_cast<uint16_t>(before ^ (1U << (upper[0] - '0')));
  if (after == before) return;
  record({cursorSlot_, entry, entry, before, after});
  notes_[cursorSlot_] = after;
}

// Before any key the loop takes: a hint shown is taken away but remembered for an H right after it; one
// taken away before is forgotten.
void PuzzleScreenModel::beforeAidsKey() {
  hintRemembered_ = hint_.slot != 0 ? hint_ : HintShown{};
  hint_ = HintShown{};
  hintAsked_ = false;
}

void PuzzleScreenModel::hintKey() {
  if (hintRemembered_.slot != 0) {
    // What the hint shown leads to, on its cell, where the cursor stands: a wrong entry blanked, else the
    // solution's digit.
    const int slot = hintRemembered_.slot;
    const TextPosition cell = cellOfSlot(slot);
    const char digit = static_cast<char>('0' + puzzle_->solution[(cell.row - 5) / 2 - 1][(cell.column - 3) / 4 - 1]);
    change(slot, hintRemembered_.wrong ? " " : std::string(1, digit));
    hintRemembered_ = HintShown{};
    return;
  }
  if (solved()) return;  // no hint is left
  for (int slot = 1; slot <= slots; ++slot) {
    const TextPosition cell = cellOfSlot(slot);
    const char digit = static_cast<char>('0' + puzzle_->solution[(cell.row - 5) / 2 - 1][(cell.column - 3) / 4 - 1]);
    const std::string& entry = entries_[slot];
    if (entry.size() == 1 && entry != " " && entry[0] != digit) {
      hint_ = {slot, true, true, (cell.row - 5) / 2};
      cursorSlot_ = slot;
      return;
    }
  }
  hintAsked_ = true;  // a settled cell: learnt from the game's record
}

std::string PuzzleScreenModel::learnHint(int gridRow, int gridColumn, bool inRow, int line, bool wrong) {
  const int slot = slotAt({5 + 2 * gridRow, 3 + 4 * gridColumn});
  if (slot == 0) return "the hint names a cell that is not hidden";
  if (wrong) return "the hint names a wrong entry where the model finds none";
  const std::string& entry = entries_[slot];
  if (entry.size() == 1 && entry != " ") return "the hint names a cell that holds its digit already";
  if (line != (inRow ? gridRow : gridColumn)) return "the hint's line does not hold its cell";
  hint_ = {slot, false, inRow, line};
  hintAsked_ = false;
  cursorSlot_ = slot;
  return {};
}

void PuzzleScreenModel::aidKey(const std::string& upper) {
  if ((upper == "U" || upper == "\x1A") && done_ > 0) {
    const Change& undone = history_[--done_];
    entries_[undone.slot] = undone.before;
    if (undone.notesBefore != undone.notesAfter) notes_[undone.slot] = undone.notesBefore;
    cursorSlot_ = stepSlot_ = undone.slot;
    step_ = Step::undone;
  } else if ((upper == "R" || upper == "\x19") && done_ < history_.size()) {
    const Change& redone = history_[done_++];
    entries_[redone.slot] = redone.after;
    if (redone.notesBefore != redone.notesAfter) notes_[redone.slot] = redone.notesAfter;
    cursorSlot_ = stepSlot_ = redone.slot;
    step_ = Step::redone;
  } else if (upper == "N") {
    noteMode_ = !noteMode_;
  } else if (upper == "H") {
    hintKey();
  } else if (upper == "C") {
    checkShown_ = true;
  } else if (upper == cursorKey(81)) {
    left_ = Left::forNext;
  } else if (upper == cursorKey(73)) {
    left_ = Left::forPrevious;
  }
}

void PuzzleScreenModel::press(std::string_view key) {
  ++keysPressed_;
  if (quit_ || left_ != Left::no) return;
  // The solution view takes the key as it comes and waits for exactly one Space.
  if (showingSolution_) {
    if (key == " ") showingSolution_ = false;
    return;
  }
  // Any key the loop takes ends a check shown and the telling of a step.
  checkShown_ = false;
  step_ = Step::none;
  if (aids_) beforeAidsKey();
  const std::string upper = upperCased(key);
  const Moves& moves = moveTable[cursorSlot_ - 1];
  if (aids_ && noteMode_ && ((upper.size() == 1 && upper[0] >= '1' && upper[0] <= '9') || upper == " "))
    noteKey(upper);
  else if (upper.size() == 1 && upper[0] >= '1' && upper[0] <= '9')
    change(cursorSlot_, upper);
  else if (upper == " ")
    change(cursorSlot_, " ");
  else if (upper == "/" || upper == "?")
    showingSolution_ = true;
  else if (upper == "Q")
    quit_ = true;
  else if (upper == cursorKey(77))
    cursorSlot_ = slotAt(moves.right);
  else if (upper == cursorKey(75))
    cursorSlot_ = slotAt(moves.left);
  else if (upper == cursorKey(72))
    cursorSlot_ = slotAt(moves.up);
  else if (upper == cursorKey(80))
    cursorSlot_ = slotAt(moves.down);
  else if (aids_)
    aidKey(upper);
}

void PuzzleScreenModel::pressAt(GamePixel pixel) {
  ++keysPressed_;
  if (quit_ || left_ != Left::no || showingSolution_) return;
  checkShown_ = false;
  step_ = Step::none;
  if (aids_) beforeAidsKey();
  // A cell's inside is the text cell of its digit and the one on either side, 8x16 pixels each; its target
  // is its whole 32x32 square of the board, the inside and the grid lines round it up to half-way to the
  // next cell.
  for (int slot = 1; slot <= slots; ++slot) {
    const TextPosition cell = cellOfSlot(slot);
    const int left = 8 * (cell.column - 2) - 4, top = 16 * (cell.row - 1) - 8;
    if (pixel.x >= left && pixel.x < left + 32 && pixel.y >= top && pixel.y < top + 32) cursorSlot_ = slot;
  }
}

void PuzzleScreenModel::take(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::press)
    pressAt(event.pixel);
  else
    press(event.key);
}

namespace {

// Empty when the cell's 24x16 inside shows exactly these notes in light grey on black.
std::string notesMismatch(const DisplayMemory& memory, TextPosition cell, uint16_t notes) {
  const int left = 8 * (cell.column - 2), top = 16 * (cell.row - 1);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      bool lit = false;
      for (int digit = 1; digit <= 9; ++digit) {
        const int gx = x - (2 + 8 * ((digit - 1) % 3)), gy = y - 6 * ((digit - 1) / 3);
        if ((notes >> digit & 1U) != 0 && gx >= 0 && gx < 3 && gy >= 0 && gy < 4 &&
            noteGlyphs[static_cast<std::size_t>(digit - 1)][static_cast<std::size_t>(gy)][gx] == '#')
          lit = true;
      }
      if (memory.pixel(left + x, top + y) != (lit ? lightGrey : 0))
        return "the notes of the cell at text row " + std::to_string(cell.row) + ", column " +
               std::to_string(cell.column) + " differ at pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               ") of its inside";
    }
  return {};
}

}  // namespace

std::string boardMismatch(const DisplayMemory& memory, const PuzzleScreenModel& screen) {
  const bool solutionShown = screen.showingSolution();
  for (int gridRow = 1; gridRow <= 5; ++gridRow)
    for (int gridColumn = 1; gridColumn <= 5; ++gridColumn) {
      const TextPosition cell{5 + 2 * gridRow, 3 + 4 * gridColumn};
      const auto digit = static_cast<uint8_t>('0' + screen.puzzle().solution[gridRow - 1][gridColumn - 1]);
      const int slot = slotAt(cell);
      std::string differs;
      if (solutionShown)
        differs = cellMismatch(memory, cell, digit, lightCyan);
      else if (slot == 0)
        differs = cellMismatch(memory, cell, digit, white);
      else if (slot == screen.hint().slot && !screen.hint().wrong)
        differs = cellMismatch(memory, cell, shadeBlock, yellow);
      else if (slot == screen.hint().slot)
        differs = cellMismatch(memory, cell, static_cast<uint8_t>(screen.entry(slot)[0]), lightRed);
      else if (const std::string& entry = screen.entry(slot); (entry.empty() || entry == " ") && screen.notes(slot))
        differs = notesMismatch(memory, cell, screen.notes(slot));
      else if (entry.empty() || entry == " ")
        differs = cellMismatch(memory, cell, shadeBlock, white);
      else
        differs =
            cellMismatch(memory, cell, static_cast<uint8_t>(entry[0]), screen.differs(slot) ? lightRed : lightCyan);
      if (!differs.empty()) return differs;
    }

  // The bar: 9 pixels from (barX, barY) in the puzzle viewport, whose top is display row 56.
  for (int slot = 1; slot <= PuzzleScreenModel::slots; ++slot) {
    const bool barHere = !solutionShown && slot == screen.cursorSlot();
    const uint8_t barColour = screen.noteMode() ? lightGrey : paletteIndex(cursorBarColour);
    for (int x = 0; x <= 8; ++x) {
      const bool barColourHere =
          memory.pixel(PuzzleScreenModel::barX(slot) + x, PuzzleScreenModel::barY(slot) + 56) == barColour;
      if (barColourHere != barHere)
        return std::string(barHere ? "no cursor bar" : "a cursor bar") + " under slot " + std::to_string(slot) +
               "'s cell (at pixel " + std::to_string(x) + " of the bar)";
    }
  }

  if (!solutionShown) {
    const TextPosition cursor = screen.cursor();
    if (memory.cursorRow != cursor.row || memory.cursorColumn != cursor.column)
      return "the text cursor is at row " + std::to_string(memory.cursorRow) + ", column " +
             std::to_string(memory.cursorColumn) + ", not on the cursor's cell";
  }
  return {};
}

}  // namespace crossnumber::model
