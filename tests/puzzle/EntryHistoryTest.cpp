// Undo and redo over the entries' changes, the check against the solution and the solved test.
#include <gtest/gtest.h>

#include "puzzle/EntryCheck.h"
#include "puzzle/EntryHistory.h"
#include "puzzle/PuzzleData.h"
#include "puzzle/SeriesRandom.h"

using namespace crossnumber;

namespace {

// Plays `changes` on `slots` and into `history` as the key loop does: each writes over what is there.
void play(EntryHistory& history, EntrySlots& slots, std::initializer_list<std::pair<int, char>> changes) {
  for (auto [slot, entry] : changes) {
    // The record comes before the write: entryOf must still read the old value, which becomes the
    // change's before.
    history.record({slot, entryOf(slots, slot), entry});
    setEntry(slots, slot, entry);
  }
}

std::string entriesText(const EntrySlots& slots) {
  std::string text;
  // One character a slot, in slot order: '.' for no entry, while a blank stays ' ', so an empty
  // slot and a blanked one compare as different.
  for (int slot = 1; slot <= hiddenCellCount; ++slot) text += entryOf(slots, slot) == '\0' ? '.' : entryOf(slots, slot);
  return text;
}

TEST(EntryHistoryTest, UndoLeadsBackToTheEmptyBoardAndRedoToTheEnd) {
  EntryHistory history;
  EntrySlots slots;
  // Slot 1 goes 5 then 7, slot 2 goes 9 then 4 and slot 3 is blanked, so the board ends as 7, 4, a
  // blank and nine dots.
  play(history, slots, {{1, '5'}, {2, '9'}, {1, '7'}, {3, ' '}, {2, '4'}});
  const std::string end = entriesText(slots);
  EXPECT_EQ(end, "74 .........");
  std::vector<std::string> seen;
  while (auto change = history.undo()) {
    // Undo only hands back the change; the caller puts it on the board. What stands there must be
    // the change's after, else history and board have drifted apart.
    EXPECT_EQ(entryOf(slots, change->slot), change->after);
    setEntry(slots, change->slot, change->before);
    seen.push_back(entriesText(slots));
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"79 .........", "79..........", "59..........", "5...........", "............"}));
  // entries() counts only the changes still done, so with all five undone slot 1 reads empty,
  // though the changes are kept for redo.
  EXPECT_EQ(history.entries().get(1), "");
  while (auto change = history.redo()) setEntry(slots, change->slot, change->after);
  EXPECT_EQ(entriesText(slots), end);
  EXPECT_EQ(entriesText(history.entries()), end);
  EXPECT_FALSE(history.redo());
}

TEST(EntryHistoryTest, ANewChangeForgetsWhatWasUndoneAndTheSameDigitAgainIsNoChange) {
  EntryHistory history;
  EntrySlots slots;
  play(history, slots, {{4, '1'}, {5, '2'}, {6, '3'}});
  history.undo();
  history.undo();
  // Slots 6 and 5 are emptied by hand because the results of the two undos above were not applied
  // to the board.
  setEntry(slots, 6, '\0');
  setEntry(slots, 5, '\0');
  play(history, slots, {{7, '8'}, {7, '8'}});
  // The second 8 in slot 7 has equal before and after and is not kept. Left are slot 4's 1 and
  // slot 7's 8, both done; the changes of slots 5 and 6 are gone, so redo finds none.
  EXPECT_EQ(history.changes().size(), 2U);
  EXPECT_EQ(history.done(), 2U);
  EXPECT_FALSE(history.redo());
  EXPECT_EQ(entriesText(history.entries()), "...1..8.....");
}

// Past the limit the oldest half is folded: the entries stay, the history stays within the limit and
// still follows from the empty board, and undo still reaches it. Random games, seed in the message.
TEST(EntryHistoryTest, ALongGameIsFoldedAndUndoStillReachesTheEmptyBoard) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    SeriesRandom random(seed);
    EntryHistory history;
    EntrySlots slots;
    for (int i = 0; i < 700; ++i) {
      int slot = 1 + random.below(hiddenCellCount);
      char entry = random.below(5) == 0 ? ' ' : static_cast<char>('1' + random.below(9));
      // Some steps undo instead of entering, so recording is also tried with undone changes
      // waiting. On an empty history the step does nothing.
      if (random.below(7) == 0) {
        if (auto change = history.undo()) setEntry(slots, change->slot, change->before);
        continue;
      }
      history.record({slot, entryOf(slots, slot), entry});
      setEntry(slots, slot, entry);
      ASSERT_LE(history.changes().size(), EntryHistory::limit);
      ASSERT_EQ(entriesText(history.entries()), entriesText(slots));
    }
    // What folding leaves must still be accepted by restored(), which refuses changes that do not
    // chain from the empty board.
    ASSERT_TRUE(EntryHistory::restored({history.changes().begin(), history.changes().end()}, history.done()));
    while (auto change = history.undo()) setEntry(slots, change->slot, change->before);
    EXPECT_EQ(entriesText(slots), "............");
  }
}

TEST(EntryHistoryTest, ARestoredHistoryMustFollowFromTheEmptyBoard) {
  struct Case {
    const char* what;
    std::vector<EntryChange> changes;
    std::size_t done;
    bool accepted;
  };
  // Slots run from 1 to 12 and digits from 1 to 9. A change's before must be what the earlier
  // changes left: after slot 1 got 5, one that claims 4 was there is refused.
  const Case cases[] = {
      {"nothing", {}, 0, true},
      {"two changes, one undone", {{1, '\0', '5'}, {1, '5', '6'}}, 1, true},
      {"done beyond the changes", {{1, '\0', '5'}}, 2, false},
      {"a before that was not there", {{1, '\0', '5'}, {1, '4', '6'}}, 2, false},
      {"a first change not from empty", {{2, '3', '5'}}, 1, false},
      {"slot 0", {{0, '\0', '5'}}, 1, false},
      {"slot 13", {{13, '\0', '5'}}, 1, false},
      {"a zero", {{1, '\0', '0'}}, 1, false},
      {"a letter", {{1, '\0', 'A'}}, 1, false},
      {"no change", {{1, '\0', '\0'}}, 1, false},
      {"more than kept", std::vector<EntryChange>(EntryHistory::limit + 1, {1, '\0', '5'}), 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(EntryHistory::restored(c.changes, c.done).has_value(), c.accepted) << c.what;
}

TEST(EntryCheckTest, OnlyDigitsThatDifferCountAndSolvedNeedsEveryCell) {
  // #5's solution in slot order: 5 9 5 7 1 1 5 9 5 8 9 3.
  const std::string solution = "595711595893";
  EntrySlots slots;
  EXPECT_TRUE(differingSlots(puzzleData, slots).empty());
  EXPECT_FALSE(isSolved(puzzleData, slots));
  for (int slot = 1; slot <= hiddenCellCount; ++slot) setEntry(slots, slot, solution[slot - 1]);
  EXPECT_TRUE(isSolved(puzzleData, slots));
  EXPECT_TRUE(differingSlots(puzzleData, slots).empty());
  setEntry(slots, 3, '4');
  setEntry(slots, 12, '9');
  setEntry(slots, 6, ' ');  // a blank is no entry: it differs from nothing, but the puzzle is not solved
  EXPECT_EQ(differingSlots(puzzleData, slots), (std::vector<int>{3, 12}));
  EXPECT_FALSE(isSolved(puzzleData, slots));
  // Each slot gets a digit that cannot be its own: 9 becomes 1 and everything else becomes 9, so
  // all twelve differ.
  for (int slot = 1; slot <= hiddenCellCount; ++slot) setEntry(slots, slot, solution[slot - 1] == '9' ? '1' : '9');
  EXPECT_EQ(differingSlots(puzzleData, slots).size(), 12U);
}

}  // namespace
