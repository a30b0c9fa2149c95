// The board record's part for the player aids, as the page and the snapshot tool read it: absent from a
// plain run's record, and with the aids its puzzle, solved mark, the cells a check shows and a step.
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
  const Case cases[] = {
      {"a check", checked,
       ", \"aids\": {\"puzzle\": 1656, \"solved\": false, \"differing\": [[1, 2], [4, 5]], \"step\": null}}"},
      {"a check that finds none", none,
       ", \"aids\": {\"puzzle\": 5, \"solved\": false, \"differing\": [], \"step\": null}}"},
      {"an undo that emptied a cell", undone,
       ", \"aids\": {\"puzzle\": 9999, \"solved\": true, \"differing\": null, \"step\": {\"undone\": [2, 3], "
       "\"entry\": null}}}"},
      {"a redo", redone,
       ", \"aids\": {\"puzzle\": 9999, \"solved\": true, \"differing\": null, \"step\": {\"redone\": [2, 3], "
       "\"entry\": \"7\"}}}"},
  };
  for (const Case& c : cases) {
    record.aids = c.aids;
    const std::string json = boardRecordJson(record);
    EXPECT_EQ(json.substr(0, plain.size() - 1), plain.substr(0, plain.size() - 1)) << c.what;
    EXPECT_EQ(json.substr(plain.size() - 1), c.said) << c.what;
  }
}

}  // namespace
