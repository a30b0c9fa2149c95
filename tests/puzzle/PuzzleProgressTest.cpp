// The saved form of a puzzle's progress: written and read back, its size, and every kind of damage
// turned down with a reason instead of a wrong board.
#include <gtest/gtest.h>

#include "puzzle/JsonReader.h"
#include "puzzle/PuzzleProgress.h"
#include "puzzle/PuzzleSeries.h"
#include "puzzle/SeriesRandom.h"

using namespace crossnumber;

namespace {

// A sample with each kind of entry the tests need: a digit, a blank typed over a digit, and a
// change that was undone.
PuzzleProgress someProgress() {
  PuzzleProgress progress;
  progress.number = builtInPuzzleNumber;
  // Each change holds the slot, the entry before it and the entry after it, with '\0' for a cell
  // not yet filled. The changes to one slot must chain: slot 1 goes '\0' to '5' to ' ', slot 2
  // goes '\0' to '9' to '4'.
  std::vector<EntryChange> changes = {{1, '\0', '5'}, {2, '\0', '9'}, {1, '5', ' '}, {12, '\0', '3'}, {2, '9', '4'}};
  // Four of the five changes count as done, so the last one stands undone: slot 1 is left blank,
  // slot 2 holds '9' rather than '4', and slot 12 holds '3'.
  progress.history = *EntryHistory::restored(changes, 4);
  progress.solvedOn = CalendarDate{2027, 1, 4};
  return progress;
}

TEST(PuzzleProgressTest, ARecordReadsBackAsWritten) {
  const PuzzleProgress progress = someProgress();
  const std::string json = progressJson(progress, puzzleData);
  ProgressReading reading = readProgress(json, builtInPuzzleNumber, puzzleData);
  ASSERT_TRUE(reading.progress) << reading.error << "\n" << json;
  EXPECT_EQ(*reading.progress, progress);
  // The cells have the board record's shape: the givens as numbers, the entries as strings or null.
  EXPECT_NE(json.find("\"cells\": [[{\"given\": 6}, {\"entry\": \" \"}, {\"given\": 4}, {\"entry\": \"9\"}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"solved\": \"2027-01-04\""), std::string::npos) << json;

  // The other extreme: no changes and no solved date, on a generated puzzle instead of the
  // built-in one.
  PuzzleProgress empty;
  empty.number = 9999;
  const SeriesPuzzle last = seriesPuzzle(9999);
  reading = readProgress(progressJson(empty, last.data), 9999, last.data);
  ASSERT_TRUE(reading.progress) << reading.error;
  EXPECT_EQ(*reading.progress, empty);
}

// The largest record the game writes: a history at its limit, every entry a blank or a digit.
TEST(PuzzleProgressTest, TheLargestRecordStaysUnderFourKilobytes) {
  PuzzleProgress progress;
  progress.number = lastPuzzleNumber;
  SeriesRandom random(7);
  EntrySlots slots;
  // The history's own size ends the loop, not i, which only walks the slots round and round: with
  // twelve hidden cells, i = 11 gives slot 12 and i = 12 gives slot 1 again.
  for (std::size_t i = 0; progress.history.changes().size() < EntryHistory::limit; ++i) {
    int slot = 1 + static_cast<int>(i % hiddenCellCount);
    // A blank turns into a digit and anything else into a blank, so the new entry always differs
    // from the one it replaces.
    char entry = entryOf(slots, slot) == ' ' ? static_cast<char>('1' + random.below(9)) : ' ';
    // Record before setEntry: the change needs the old entry, which setEntry overwrites.
    progress.history.record({slot, entryOf(slots, slot), entry});
    setEntry(slots, slot, entry);
  }
  progress.solvedOn = CalendarDate{2027, 12, 31};
  const std::string json = progressJson(progress, seriesPuzzle(lastPuzzleNumber).data);
  EXPECT_LT(json.size(), 4096U);
  // Being small is not enough; the full history must also be accepted when read back.
  EXPECT_TRUE(readProgress(json, lastPuzzleNumber, seriesPuzzle(lastPuzzleNumber).data).progress);
}

// Every prefix of a record is turned down, but for the one without its closing line end.
TEST(PuzzleProgressTest, ARecordCutShortAtAnyByteIsTurnedDown) {
  const std::string json = progressJson(someProgress(), puzzleData);
  // Stops two short of the full size: for 100 bytes the cuts run from 0 to 98, because 99 bytes
  // lack just the line end and still make a valid record.
  for (std::size_t length = 0; length + 1 < json.size(); ++length) {
    ProgressReading reading = readProgress(std::string_view(json).substr(0, length), builtInPuzzleNumber, puzzleData);
    EXPECT_FALSE(reading.progress) << "cut at " << length;
    EXPECT_FALSE(reading.error.empty()) << "cut at " << length;
  }
}

// Changes the first occurrence only. If the piece is missing, the result is not JSON, so a case
// expecting a reason such as "cells" fails instead of quietly testing an undamaged record.
std::string replaced(std::string text, std::string_view what, std::string_view with) {
  std::size_t at = text.find(what);
  if (at == std::string::npos) return "(" + std::string(what) + " not found)";
  return text.replace(at, what.size(), with);
}

TEST(PuzzleProgressTest, DamagedForeignAndFutureRecordsAreTurnedDownWithTheirReason) {
  const std::string good = progressJson(someProgress(), puzzleData);
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;  // a part of the reason given
  };
  // Most cases spoil a good record in one place, so the reason can be traced to that damage. The
  // binary text needs its length of 10 because it ends in zero bytes. The huge one is a good
  // record behind spaces, which JSON permits, so only its size is at fault. "done" 9 exceeds the
  // five changes, and the skipped step claims slot 1 held '6' when the first change left '5'.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"not JSON", "PUZZLE #5 solved\n", "not JSON"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not JSON"},
      {"an array", "[1, 2, 3]", "not a record"},
      {"huge", std::string(100 * 1024, ' ') + good, "too large"},
      {"deep", std::string(1000, '[') + std::string(1000, ']'), "not JSON"},
      {"no version", replaced(good, "\"version\": 1, ", ""), "no version"},
      {"a later version", replaced(good, "\"version\": 1", "\"version\": 2"), "later game"},
      {"version 0", replaced(good, "\"version\": 1", "\"version\": 0"), "unknown version"},
      {"version as text", replaced(good, "\"version\": 1", "\"version\": \"1\""), "no version"},
      {"another puzzle", replaced(good, "\"puzzle\": 5", "\"puzzle\": 6"), "puzzle #6"},
      {"another puzzle's givens", replaced(good, "{\"given\": 6}", "{\"given\": 7}"), "cells"},
      {"a given where an entry is", replaced(good, "{\"entry\": \" \"}", "{\"given\": 5}"), "cells"},
      {"cells that the history did not leave", replaced(good, "{\"entry\": \" \"}", "{\"entry\": \"5\"}"), "cells"},
      {"six rows", replaced(good, "\"cells\": [[", "\"cells\": [[{\"given\": 1}], ["), "cells"},
      {"an entry 0", replaced(good, "[1, 2, null, \"5\"]", "[1, 2, null, \"0\"]"), "a change"},
      {"a change on a given cell", replaced(good, "[1, 2, null, \"5\"]", "[1, 1, null, \"5\"]"), "a change"},
      {"a change off the grid", replaced(good, "[1, 2, null, \"5\"]", "[7, 2, null, \"5\"]"), "a change"},
      {"a history that skips a step", replaced(good, "[1, 2, \"5\", \" \"]", "[1, 2, \"6\", \" \"]"), "history"},
      {"done beyond the history", replaced(good, "\"done\": 4", "\"done\": 9"), "count"},
      {"a negative count", replaced(good, "\"done\": 4", "\"done\": -1"), "count"},
      {"a fraction", replaced(good, "\"done\": 4", "\"done\": 4.0"), "not JSON"},
      {"no history", replaced(good, "\"history\"", "\"story\""), "no history"},
      {"a solved mark that is no date", replaced(good, "2027-01-04", "2027-02-30"), "solved"},
      {"no solved mark", replaced(good, "\"solved\"", "\"salved\""), "solved"},
      {"text after the record", good + "{}", "not JSON"},
  };
  for (const Case& c : cases) {
    ProgressReading reading = readProgress(c.bytes, builtInPuzzleNumber, puzzleData);
    EXPECT_FALSE(reading.progress) << c.what;
    // An accepted record would fail here as well unless its error text held the expected reason.
    EXPECT_NE(reading.error.find(c.reason), std::string::npos) << c.what << ": " << reading.error;
  }
}

TEST(JsonReaderTest, ReadsTheValuesARecordUsesAndNothingLoose) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"{}", true},
      {" [ 1 , -2 , \"a\\\"b\\u0041\" , true , false , null ] ", true},
      {"{\"a\": {\"b\": [0]}}", true},
      {"", false},
      {"{", false},
      {"[1,]", false},
      {"{\"a\" 1}", false},
      {"01", false},
      {"1e5", false},
      {"\"\\u00e9\"", false},  // beyond the records' characters
      {"\"a\nb\"", false},     // a raw control character
      {"tru", false},
      {"123456789012345678", false},
  };
  for (const Case& c : cases) EXPECT_EQ(readJson(c.text).value.has_value(), c.accepted) << c.text;
  JsonReading reading = readJson("{\"n\": -42, \"s\": \"x\\ty\"}");
  ASSERT_TRUE(reading.value);
  EXPECT_EQ(reading.value->member("n")->number, -42);
  EXPECT_EQ(reading.value->member("s")->text, "x\ty");
  // An absent member gives a null pointer, so a caller must test for it before reading a value;
  // the two look-ups above can skip that because their names are in the text.
  EXPECT_EQ(reading.value->member("missing"), nullptr);
}

}  // namespace
