// What a screen reader is given of a screen: the kind of screen, its words block by block in reading
// order, and on the puzzle screen the board as a table of words. Made from what a player can read on the
// display (display/ReadableText.h) and the game's own record of the board, never guessed from pixels.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "display/ReadableText.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/BoardRecord.h"
#include "puzzle/CellNotes.h"

namespace crossnumber {

enum class ScreenKind { title, board, solution, closing };

// One text row of a block: its phrases (runs of words parted by lines, shades or wide gaps), UTF-8.
struct TextLine {
  int row = 0;
  int column = 0;  // the block's first column
  std::vector<std::string> phrases;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

// A block of text cells that touch: a panel, caption or notice. `key` names it by its top left corner,
// so that a block whose words change keeps its place; the board's block is only its marker.
struct TextPart {
  std::string key;
  bool board = false;
  std::vector<TextLine> lines;
  friend bool operator==(const TextPart&, const TextPart&) = default;
};

struct ReaderCell {
  bool hidden = false;
  char digit = '\0';     // '1'-'9', or '\0' for a hidden cell with nothing in it
  NoteDigits notes = 0;  // a hidden cell's notes (the aids'), heard while it holds no digit
  friend bool operator==(const ReaderCell&, const ReaderCell&) = default;
};

// The board as a reader hears it: in the solution view the hidden cells hold the solution.
struct BoardView {
  bool solved = false;
  std::array<std::array<ReaderCell, gridSize>, gridSize> cells{};  // [row - 1][column - 1]
  std::array<int, gridSize> rowTotals{};
  std::array<int, gridSize> columnTotals{};
  GridCell cursor = startCell;
  std::string caption;                  // the solution view's words above the board
  std::string prompt;                   // and below it
  std::optional<BoardAidsRecord> aids;  // the aids' part of the record, when they are on
  const ReaderCell& at(GridCell cell) const { return cells[cell.row - 1][cell.column - 1]; }
  friend bool operator==(const BoardView&, const BoardView&) = default;
};

struct ScreenView {
  ScreenKind kind = ScreenKind::title;
  std::optional<BoardView> board;
  std::vector<TextPart> parts;
  friend bool operator==(const ScreenView&, const ScreenView&) = default;
};

// The board of a record as a reader hears it (the record's screen not closed).
BoardView boardViewOf(const BoardRecord& record);

// The view of `text` with the board record last handed (none before the first board).
ScreenView screenViewOf(const ReadableText& text, const BoardRecord* board);

}  // namespace crossnumber
