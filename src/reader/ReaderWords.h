// The words a screen reader hears, in one place for every front end (the web page's reader, the desktop
// windows' accessibility tree): the fixed phrases in one table, and the sentences made of them and of the
// board. English only, as the game is.
#pragma once

#include <string>

#include "ScreenView.h"

namespace crossnumber {

// Every fixed phrase, in the order a game meets them. A new announcement adds its phrase here.
struct ReaderPhrases {
  const char* titleHeading;  // the screens' headings
  const char* puzzleHeading;
  const char* closingHeading;
  const char* boardLabel;       // the grid's name
  const char* rowTotalsCorner;  // the corner cell, heading the column of row totals
  const char* rowTotal;         // a row header: "row total 31"
  const char* columnTotal;      // a column header
  const char* solvedTotal;      // a header of the solved grid: "total 31"
  const char* hidden;           // a hidden cell: "hidden, 5"
  const char* empty;            // a hidden cell with nothing in it: "hidden, empty"
  const char* where;            // "row 1, column 2", with %r and %c
  const char* digitIn;          // "5 in row 1, column 2"
  const char* blankIn;          // "Blank in row 1, column 2"
  const char* movedRowTotal;    // after a move into another row: "Row total 31"
  const char* movedColumnTotal;
  const char* solvedRow;           // "Row 1: 6; 5; 4; 9; 7; total 31"
  const char* solvedColumnTotals;  // "Column totals: 32, 27, ..."
  const char* boardAgain;          // back from the solution view
  const char* gameEnded;           // the closing screen comes up
  // With the player aids on:
  const char* puzzleNumber;  // another puzzle of the series: "Puzzle #6"
  const char* undone;        // a step of undo or redo: "Undone: row 2, column 3, empty"
  const char* redone;
  const char* noneDiffers;  // a check's count
  const char* oneDiffers;
  const char* manyDiffer;  // "3 entries differ from the solution"
  const char* solved;      // every hidden cell holds its digit of the solution
  const char* notes;       // a cell's notes: "notes 1, 5, 8"
  const char* noNotes;     // a cell's notes all taken away: "No notes in row 1, column 2"
  const char* noteMode;    // digits and Space change the notes
  const char* entryMode;   // and back
  const char* hint;        // "Hint: Column 3: only 7 left makes 12. H again puts it in"
  const char* hintPutsIn;
  const char* hintBlanks;  // a hint that names a wrong entry
};
extern const ReaderPhrases readerPhrases;

// A cell: a given digit alone, a hidden one as "hidden, 5", "hidden, empty" or "hidden, empty, notes 1, 5".
std::string cellWords(const ReaderCell& cell);
// A hidden cell's notes while it holds no digit, "notes 1, 5, 8"; "" where none show.
std::string noteWords(const ReaderCell& cell);
// "row 1, column 2"
std::string whereWords(GridCell cell);
// A cell by its place and what it holds: "Row 1, column 2, hidden, empty"; in the solved grid its digit.
std::string cellPositionWords(const BoardView& board, GridCell cell);
// Where the cursor stands and what its cell holds.
std::string positionWords(const BoardView& board);
// A move from `from`: the position, then the total of each line the cursor entered.
std::string moveWords(GridCell from, const BoardView& board);
// What the cell at `cell` now holds, as an entry: "5 in row 1, column 2" or "Blank in row 1, column 2".
std::string entryWords(const BoardView& board, GridCell cell);
// The notes the cell at `cell` now shows: "Notes 1, 5 in row 1, column 2" or "No notes in row 1, column 2".
std::string notesChangeWords(const BoardView& board, GridCell cell);
// The solved grid read row by row, then the column totals.
std::string solvedWords(const BoardView& board);
// What the aids' part of the board says from `before` to `after`: another puzzle (its number and where
// the cursor stands), a step of undo or redo (its cell and what it holds now), a check's count, the puzzle
// solved, note mode on or off, a hint with its reason; "" when the aids are off or told nothing new.
std::string aidWords(const BoardView& before, const BoardView& after);
// Whether the aids' words name their own cells, so that the entries they changed go unsaid: a step of
// undo or redo, another puzzle.
bool aidsSpeakForTheEntries(const BoardView& before, const BoardView& after);
// The headers and the table's names.
std::string rowHeaderWords(const BoardView& board, int row);
std::string columnHeaderWords(const BoardView& board, int column);
// A row of the table as one name, its header first and its cells parted: "row total 31, 6, hidden, empty, ...".
std::string rowNameWords(const BoardView& board, int row);
// The row of column headers as one name: the corner, then the column totals.
std::string columnHeadersNameWords(const BoardView& board);
std::string headingWords(ScreenKind kind);
// The first block's lines, each line's phrases parted by commas: the puzzle screen's header.
std::string headerWords(const ScreenView& view);
// A block's line, its phrases parted by commas.
std::string lineWords(const TextLine& line);

}  // namespace crossnumber
