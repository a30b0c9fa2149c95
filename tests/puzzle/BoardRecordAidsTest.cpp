// The board record's part for the player aids, as the page and the snapshot tool read it: absent from a
// plain run's record, and with the aids its puzzle, solved mark, the cells a check shows, a step, the
// note mode and a hint shown; and a hidden cell's notes among the cells.
#include <gtest/gtest.h>

#include "puzzle/BoardRecord.h"
#include "puzzle/EntryHistory.h"

using namespace crossnumber;

namespace {

TEST(BoardRecordAidsTest, APlainRecordHasNoAidsAndAnAidedOneSaysThemLast) {
  EntrySlots slots;
  setEntry(slots, 1, '4');
  BoardRecord record = boardRecordOf(BoardScreen::puzzle, puzzleData, slots, {1, 2});
  const std::string plain = boardRecordJson(record);
  EXPECT_EQ(plain.find("aids"), std::string::npos);
  EXPECT_EQ(plain.substr(plain.size() - 17), "\"solution\": null}");

  struct Case {
    const char* what;
    BoardAidsRecord aids;
    std::string said;
  };
  BoardAidsRecord checked;
  checked.puzzle = 1656;
  checked.checkShown = true;
  checked.differing[0][1] = checked.differing[3][4] = true;
  BoardAidsRecord none;
  none.puzzle = 5;
  none.checkShown = true;
  BoardAidsRecord undone;
  undone.puzzle = 9999;
  undone.solved = true;
  undone.step = BoardAidsRecord::Step::undone;
  undone.stepCell = {2, 3};
  BoardAidsRecord redone = undone;
  redone.step = BoardAidsRecord::Step::redone;
  redone.stepEntry = '7';
  BoardAidsRecord hinted;
  hinted.puzzle = 5;
  hinted.noteMode = true;
  hinted.hintShown = true;
  hinted.hintCell = {2, 3};
  hinted.hintInRow = false;
  hinted.hintLine = 3;
  hinted.hintReason = "Column 3: only 7 left makes 12";
  const Case cases[] = {
      {"a check", checked,
       ", \"aids\": {\"puzzle\": 1656, \"solved\": false, \"differing\": [[1, 2], [4, 5]], \"step\": null, "
       "\"noteMode\": false, \"hint\": null}}"},
      {"a check that finds none", none,
       ", \"aids\": {\"puzzle\": 5, \"solved\": false, \"differing\": [], \"step\": null, \"noteMode\": false, "
       "\"hint\": null}}"},
      {"an undo that emptied a cell", undone,
       ", \"aids\": {\"puzzle\": 9999, \"solved\": true, \"differing\": null, \"step\": {\"undone\": [2, 3], "
       "\"entry\": null}, \"noteMode\": false, \"hint\": null}}"},
      {"a redo", redone,
       ", \"aids\": {\"puzzle\": 9999, \"solved\": true, \"differing\": null, \"step\": {\"redone\": [2, 3], "
       "\"entry\": \"7\"}, \"noteMode\": false, \"hint\": null}}"},
      {"note mode and a hint", hinted,
       ", \"aids\": {\"puzzle\": 5, \"solved\": false, \"differing\": null, \"step\": null, \"noteMode\": true, "
       "\"hint\": {\"cell\": [2, 3], \"wrong\": false, \"line\": [\"column\", 3], \"reason\": \"Column 3: only 7 "
       "left makes 12\", \"detail\": \"\"}}}"},
  };
  for (const Case& c : cases) {
    record.aids = c.aids;
    const std::string json = boardRecordJson(record);
    EXPECT_EQ(json.substr(0, plain.size() - 1), plain.substr(0, plain.size() - 1)) << c.what;
    EXPECT_EQ(json.substr(plain.size() - 1), c.said) << c.what;
  }
}

TEST(BoardRecordAidsTest, NotesStandInTheirCellOnlyWhereThereAreAny) {
  EntrySlots slots;
  setEntry(slots, 1, '4');
  CellNotes notes;
  notes.set(1, 0x122);  // under the entry: in the record all the same
  notes.set(2, 0x3FE);
  const std::string json = boardRecordJson(boardRecordOf(BoardScreen::puzzle, puzzleData, slots, {1, 2}, &notes));
  EXPECT_NE(json.find("[[{\"given\": 6}, {\"entry\": \"4\", \"notes\": [1, 5, 8]}, {\"given\": 4}, "
                      "{\"entry\": null, \"notes\": [1, 2, 3, 4, 5, 6, 7, 8, 9]}, {\"given\": 7}], "
                      "[{\"entry\": null}, "),
            std::string::npos)
      << json;
  EXPECT_EQ(json, boardRecordJson(boardRecordOf(BoardScreen::puzzle, puzzleData, slots, {1, 2}, &notes)));
  EXPECT_EQ(boardRecordJson(boardRecordOf(BoardScreen::puzzle, puzzleData, slots, {1, 2})).find("notes"),
            std::string::npos);
}

}  // namespace
