// Notes and hints in whole games with the aids on, on the headless platform: note mode and its bar,
// notes beside entries, across the solution view and back, undone and redone, kept in the saved record
// and restored; a hint's marks and panel, the digit it enters, a wrong entry named first, and hints alone
// solving the puzzle.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/MainSequence.h"
#include "board/NoteGlyphs.h"
#include "display/ReadableText.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/PuzzleSeries.h"
#include "support/MemoryStorage.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

constexpr int noteColour = paletteIndex(notes::noteColor);
constexpr int barColour = paletteIndex(Color::yellow);
// The same yellow as the bar, so a mark and the bar can be told apart only by where they are.
constexpr int markColour = paletteIndex(Color::yellow);
constexpr int entryColour = paletteIndex(Color::lightCyan);
constexpr int shadeColour = paletteIndex(Color::brightWhite);

// Copies taken at the markers, keyed by marker name, so they can be examined after the platform is
// gone. A name used twice in one script keeps only its later state.
struct AidedGame {
  std::map<std::string, DisplayMemory> shown;
  std::map<std::string, BoardRecord> told;  // the record last handed over before each marker
  std::vector<BoardRecord> boards;
};

// Wraps the script in the keys that start and quit the game, so callers write only the play in
// between. Storage belongs to the caller: passing the same one again lets a later call resume the
// earlier game.
AidedGame play(const std::string& script, MemoryStorage& storage, int puzzle = builtInPuzzleNumber) {
  HeadlessPlatform platform("~x" + script + "q");
  AidedGame game;
  platform.onMarker = [&](const std::string& name, const DisplayMemory& memory) {
    game.shown[name] = memory;
    // Until the first record is handed over there is no last one to take; such a marker gets no
    // entry, and told.at() on it throws.
    if (!platform.boards.empty()) game.told[name] = platform.boards.back();
  };
  AidsSetup setup{&storage, {2027, 1, 4}};
  runGame(platform, seriesPuzzle(puzzle), &setup);
  game.boards = platform.boards;
  return game;
}

// Grid rows and columns count from 1, the array from 0. The result refers into the given record,
// so that record has to outlive it.
const BoardCellRecord& cellOf(const BoardRecord& board, int row, int column) {
  return board.cells[row - 1][column - 1];
}

// Digit d is bit d, and bit 0 stays unused for the digits 1 to 9: {1, 5, 8} gives 2 + 32 + 256 =
// 290. The cast is there because the OR is computed as an unsigned int.
NoteDigits digitsOf(std::initializer_list<int> digits) {
  NoteDigits set = 0;
  for (int digit : digits) set = static_cast<NoteDigits>(set | 1U << digit);
  return set;
}

// The 24 x 16 inside of the cell in grid row `row`, column `column`, as pixel values.
std::vector<uint8_t> insideOf(const DisplayMemory& memory, int row, int column) {
  std::vector<uint8_t> pixels;
  for (int y = 16 * (textRowOf(row) - 1); y < 16 * textRowOf(row); ++y)
    for (int x = 8 * (textColumnOf(column) - 2); x < 8 * (textColumnOf(column) + 1); ++x)
      pixels.push_back(memory.pixel(x, y));
  return pixels;
}

int countColour(const std::vector<uint8_t>& pixels, int colour) {
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

// The bar under the cell at (row, column): its colour, or -1 when its 9 pixels are not of one colour.
int barUnder(const DisplayMemory& memory, int row, int column) {
  // For row 1, column 2 this is y = 16 * 7 + 2 = 114 and x = 8 * 11 - 8 = 80, and the loop
  // compares the 8 pixels after it with this first one. As -1 is no palette index, a bar of mixed
  // colours fails any colour comparison.
  const int y = 16 * textRowOf(row) + 2, x = 8 * textColumnOf(column) - 8;
  for (int i = 1; i <= 8; ++i)
    if (memory.pixel(x + i, y) != memory.pixel(x, y)) return -1;
  return memory.pixel(x, y);
}

// A cell that doesn't read as text becomes a dot, so the result keeps its length and a damaged
// character shows up in the comparison.
std::string readRow(const DisplayMemory& memory, int row, int column, int length) {
  ReadableText text = readText(memory);
  std::string line;
  for (int c = column; c < column + length; ++c)
    line += text.cell(row, c).text ? static_cast<char>(text.cell(row, c).character) : '.';
  return line;
}

TEST(NotesHintsGameTest, NoteModeTurnsDigitsIntoNotesAndShowsInTheBar) {
  MemoryStorage storage;
  // The first n turns note mode on, 158 notes three digits, the second 5 takes its note out again,
  // and the second n turns the mode off, so 7 is an entry.
  AidedGame game = play("|start|n|mode|158|noted|5|unnoted|n|entries|7|typed|", storage);
  EXPECT_EQ(barUnder(game.shown.at("start"), 1, 2), barColour);
  EXPECT_EQ(barUnder(game.shown.at("mode"), 1, 2), noteColour);
  EXPECT_EQ(barUnder(game.shown.at("entries"), 1, 2), barColour);
  EXPECT_TRUE(game.told.at("mode").aids->noteMode);
  EXPECT_FALSE(game.told.at("entries").aids->noteMode);

  EXPECT_EQ(cellOf(game.told.at("noted"), 1, 2).notes, digitsOf({1, 5, 8}));
  EXPECT_EQ(cellOf(game.told.at("noted"), 1, 2).entry, '\0') << "notes are no entry";
  EXPECT_EQ(cellOf(game.told.at("unnoted"), 1, 2).notes, digitsOf({1, 8})) << "a digit noted twice is taken out";
  const std::vector<uint8_t> noted = insideOf(game.shown.at("noted"), 1, 2);
  // The sum below would also hold for an all-black cell, so this lower bound is what proves that
  // notes were drawn.
  EXPECT_GT(countColour(noted, noteColour), 20);
  EXPECT_EQ(countColour(noted, noteColour) + countColour(noted, 0), 24 * 16) << "notes on black, nothing else";

  // Out of note mode the digit is an entry again, which hides the notes: the cell as an entry alone shows it.
  const DisplayMemory& typed = game.shown.at("typed");
  EXPECT_EQ(cellOf(game.told.at("typed"), 1, 2).entry, '7');
  // The entry only covers the notes; the record still holds them, which is what lets a later blank
  // bring them back.
  EXPECT_EQ(cellOf(game.told.at("typed"), 1, 2).notes, digitsOf({1, 8}));
  EXPECT_TRUE(cellShows(typed, textRowOf(1), textColumnOf(2), '7', entryColour));
  EXPECT_EQ(countColour(insideOf(typed, 1, 2), noteColour), 0);
}

TEST(NotesHintsGameTest, ABlankShowsTheNotesAgainAndSpaceInNoteModeClearsThem) {
  MemoryStorage storage;
  // Each n switches the mode: 2 and 9 are notes, 4 an entry, 3 a note refused because the cell
  // holds a digit. The first Space comes outside note mode and blanks the entry; the next two come
  // inside it, clearing the notes and then finding none.
  AidedGame game = play("n29|noted|n4|entry|n3|unchanged|n |back|n |spaced| |cleared|", storage);
  const DisplayMemory& noted = game.shown.at("noted");
  EXPECT_EQ(cellOf(game.told.at("unchanged"), 1, 2).notes, digitsOf({2, 9}))
      << "a cell holding a digit keeps its notes";
  EXPECT_EQ(insideOf(game.shown.at("unchanged"), 1, 2), insideOf(game.shown.at("entry"), 1, 2));
  EXPECT_EQ(insideOf(game.shown.at("back"), 1, 2), insideOf(noted, 1, 2)) << "blanked, the cell shows its notes";
  EXPECT_EQ(cellOf(game.told.at("back"), 1, 2).entry, ' ');
  EXPECT_EQ(cellOf(game.told.at("spaced"), 1, 2).notes, 0);
  // With neither entry nor notes left, the cell goes back to the shaded glyph of an untouched one.
  EXPECT_TRUE(cellShows(game.shown.at("spaced"), textRowOf(1), textColumnOf(2), 0xB0, shadeColour));
  EXPECT_EQ(game.told.at("cleared").cells, game.told.at("spaced").cells)
      << "Space on a cell without notes changes nothing";
}

TEST(NotesHintsGameTest, NotesComeBackAfterTheSolutionView) {
  MemoryStorage storage;
  AidedGame game = play("n123{right}456{down}789|noted|/|solution| |back|", storage);
  // Comparing the whole screen covers all three noted cells, and the bar under the last of them,
  // at once.
  EXPECT_EQ(game.shown.at("back").pixels, game.shown.at("noted").pixels) << "notes and the note mode's bar";
}

TEST(NotesHintsGameTest, NotesAreUndoneAndRedoneOneChangeAtATime) {
  MemoryStorage storage;
  // The script makes four changes: notes 1 and 2, note 3 in the next cell, and the Space clearing
  // it. One u brings back 3, two more take out 3 and then 2, and the last takes out 1. Five r for
  // four changes show that a redo with nothing left does no harm.
  AidedGame game = play("n12{right}3 |noted|u|one|uu|two|u|none|rrrrr|redone|", storage);
  EXPECT_EQ(cellOf(game.told.at("one"), 1, 4).notes, digitsOf({3})) << "Space's clearing undone";
  EXPECT_EQ(barUnder(game.shown.at("one"), 1, 4), noteColour);
  EXPECT_EQ(cellOf(game.told.at("two"), 1, 2).notes, digitsOf({1}));
  EXPECT_EQ(barUnder(game.shown.at("two"), 1, 2), noteColour) << "the bar goes to the cell undone";
  EXPECT_EQ(cellOf(game.told.at("none"), 1, 2).notes, 0);
  EXPECT_TRUE(cellShows(game.shown.at("none"), textRowOf(1), textColumnOf(2), 0xB0, shadeColour));
  EXPECT_EQ(game.told.at("redone").cells, game.told.at("noted").cells);
  EXPECT_EQ(insideOf(game.shown.at("redone"), 1, 2), insideOf(game.shown.at("noted"), 1, 2));
}

TEST(NotesHintsGameTest, NotesAreKeptInTheSavedRecordAndComeBack) {
  MemoryStorage storage;
  // The second n leaves note mode, so 3 is an entry; the third turns it on again for 4 and 7. The
  // record therefore has to keep notes and entries side by side.
  AidedGame first = play("n158{right}n3{right}n47|noted|", storage);
  // Stops the test here if nothing was saved, since at() on the next line would throw.
  ASSERT_EQ(storage.records.count(builtInPuzzleNumber), 1U);
  EXPECT_NE(storage.records.at(builtInPuzzleNumber).find("\"notes\": [1, 5, 8]"), std::string::npos);
  AidedGame second = play("|resumed|", storage);
  const BoardRecord& resumed = second.told.at("resumed");
  EXPECT_EQ(cellOf(resumed, 1, 2).notes, digitsOf({1, 5, 8}));
  EXPECT_EQ(resumed.cells, first.told.at("noted").cells);
  for (const HiddenCell& cell : hiddenCells)
    EXPECT_EQ(insideOf(second.shown.at("resumed"), cell.gridRow, cell.gridColumn),
              insideOf(first.shown.at("noted"), cell.gridRow, cell.gridColumn))
        << "slot " << cell.slot;
  // The resumed history undoes the notes too: the last two changes, the 7 and the 4 noted.
  AidedGame third = play("uu|undone|", storage);
  // Undoing the last two changes empties the third cell, and the second holds an entry without
  // notes, so only the cell with 1, 5 and 8 still counts.
  int notedCells = 0;
  for (const HiddenCell& cell : hiddenCells)
    notedCells += cellOf(third.told.at("undone"), cell.gridRow, cell.gridColumn).notes != 0;
  EXPECT_EQ(notedCells, 1);
}

TEST(NotesHintsGameTest, AHintMarksItsCellAndLineAndHAgainEntersTheDigit) {
  MemoryStorage storage;
  AidedGame game = play("|before|h|hint|h|entered|u|undone|", storage);
  // The first hint of #5: column 3 settles row 2's cell to 7.
  const BoardRecord& hinted = game.told.at("hint");
  // The fields read below describe a hint, so there is no point in going on without one.
  ASSERT_TRUE(hinted.aids->hintShown);
  EXPECT_EQ(hinted.aids->hintCell, (GridCell{2, 3}));
  EXPECT_EQ(hinted.aids->hintReason, "Column 3: only 7 left makes 12");
  EXPECT_EQ(hinted.cursor, (GridCell{2, 3}));
  const DisplayMemory& hint = game.shown.at("hint");
  EXPECT_EQ(readRow(hint, 24, 3, 32), "  Column 3: only 7 left makes 12");
  EXPECT_EQ(readRow(hint, 22, 3, 7), "  Hint:");
  EXPECT_TRUE(cellShows(hint, textRowOf(2), textColumnOf(3), 0xB0, markColour));
  // The total 12 has its last digit in the column's own text column, so the mark is looked for on
  // the 2.
  EXPECT_TRUE(cellShows(hint, columnTotalsTextRow, textColumnOf(3), '2', markColour));
  EXPECT_EQ(hinted.cells, game.told.at("before").cells) << "showing a hint enters nothing";

  const BoardRecord& entered = game.told.at("entered");
  EXPECT_EQ(cellOf(entered, 2, 3).entry, '7');
  EXPECT_FALSE(entered.aids->hintShown);
  const DisplayMemory& after = game.shown.at("entered");
  EXPECT_TRUE(cellShows(after, textRowOf(2), textColumnOf(3), '7', entryColour));
  EXPECT_TRUE(cellShows(after, columnTotalsTextRow, textColumnOf(3), '2', entryColour)) << "the line's mark gone";
  EXPECT_EQ(readRow(after, 21, 3, 32), "  Hidden numbers \xB0 are 1 to 9.  ") << "the instruction panel back";
  EXPECT_EQ(cellOf(game.told.at("undone"), 2, 3).entry, '\0') << "the hint's digit is undone like a typed one";
}

TEST(NotesHintsGameTest, AnotherKeyTakesTheHintAwayAndTheNextHStartsAgain) {
  MemoryStorage storage;
  // The cursor key comes between the two H presses, so the second H must not count as accepting
  // the first hint.
  AidedGame game = play("h{left}|moved|h|again|", storage);
  EXPECT_EQ(cellOf(game.told.at("moved"), 2, 3).entry, '\0');
  EXPECT_FALSE(game.told.at("moved").aids->hintShown);
  EXPECT_TRUE(game.told.at("again").aids->hintShown) << "an H after another key shows a hint, entering nothing";
  EXPECT_EQ(game.told.at("again").cells, game.told.at("moved").cells);
}

TEST(NotesHintsGameTest, AWrongEntryIsNamedAndHAgainBlanksIt) {
  MemoryStorage storage;
  // Slot 1, row 1 column 2, holds 5 in #5: a 6 is wrong, and a right 7 in row 2 column 3 is kept.
  const std::string atRowTwoColumnThree =
      "{click " + std::to_string(cellCentreX(3)) + "," + std::to_string(cellCentreY(2)) + "}";
  // The click moves the cursor away from slot 1 before the 7 is typed, so the first H has to find
  // the wrong 6 in a cell the cursor is not on.
  AidedGame game = play("6" + atRowTwoColumnThree + "7|typed|h|named|h|blanked|h|reasoned|", storage);
  const BoardRecord& named = game.told.at("named");
  ASSERT_TRUE(named.aids->hintShown);
  EXPECT_TRUE(named.aids->hintWrongEntry);
  EXPECT_EQ(named.aids->hintCell, (GridCell{1, 2}));
  EXPECT_EQ(named.aids->hintReason, "Row 1, column 2: 6 is wrong");
  EXPECT_TRUE(cellShows(game.shown.at("named"), textRowOf(1), textColumnOf(2), '6', paletteIndex(Color::lightRed)));
  // A blanked entry is a space, unlike the zero character of a cell that was not filled in.
  EXPECT_EQ(cellOf(game.told.at("blanked"), 1, 2).entry, ' ');
  EXPECT_EQ(cellOf(game.told.at("blanked"), 2, 3).entry, '7');
  // With the wrong digit gone, the third H is free to look for a reasoned hint.
  EXPECT_FALSE(game.told.at("reasoned").aids->hintWrongEntry);
}

TEST(NotesHintsGameTest, HintsAloneSolveThePuzzleIn24Presses) {
  for (int number : {builtInPuzzleNumber, 777, 1656}) {
    SCOPED_TRACE(testing::Message() << "#" << number);
    // New storage for each puzzle, so no game is resumed from the one before.
    MemoryStorage storage;
    // Each of the 12 hidden cells takes two presses, one to show the hint and one to enter its
    // digit. After 23 the last hint is showing but not entered, so the puzzle is still unsolved;
    // the 24th completes it.
    AidedGame game = play(std::string(23, 'h') + "|almost|h|solved|", storage, number);
    EXPECT_FALSE(game.told.at("almost").aids->solved);
    EXPECT_TRUE(game.told.at("solved").aids->solved);
    EXPECT_EQ(readRow(game.shown.at("solved"), 22, 15, 7), "SOLVED!");
  }
}

}  // namespace
