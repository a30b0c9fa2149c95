// What a screen reader hears: the short game's table played through the reader's platform on the
// headless game, a held arrow, keys that change nothing, and the words of single cells and boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "ShortGame.h"
#include "app/MainSequence.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/ProgressStorage.h"
#include "puzzle/PuzzleSeries.h"
#include "reader/Narrator.h"
#include "reader/ReaderJson.h"
#include "reader/ReaderPlatform.h"
#include "reader/ReaderWords.h"

using namespace crossnumber;

namespace {

// What the listener was handed, stage by stage: the words said at once, and the move said when still
// (taken as said, the clock moving on a second at every marker, keys between two markers coming at once). The screen is
// read at the poll whose marker names the stage, so what came since the last marker is the stage's.
struct Heard : ReaderListener {
  std::map<std::string, std::vector<std::string>> said;
  std::map<std::string, ScreenView> views;
  std::vector<std::string> collected;
  std::string waiting;
  std::optional<ScreenView> view;
  void screenChanged(const ScreenView& now, const Narrator::Said& words) override {
    view = now;
    if (!words.now.empty()) {
      waiting.clear();
      collected.push_back(words.now);
    }
    if (!words.whenStill.empty()) waiting = words.whenStill;
  }
  void say(const std::string& words) override { collected.push_back(words); }
  double nowMs = 0;
  void stageEnds(const std::string& name) {
    nowMs += 1000;
    if (!waiting.empty()) collected.push_back(waiting);
    said[name] = collected;
    if (view) views[name] = *view;
    collected.clear();
    waiting.clear();
  }
};

// A browser's storage or a state folder, in memory: Page Down and Page Up find each puzzle as it was left.
struct KeptInMemory : ProgressStorage {
  std::map<int, std::string> records;
  std::optional<std::string> fetch(int number) override {
    auto kept = records.find(number);
    return kept == records.end() ? std::nullopt : std::optional<std::string>(kept->second);
  }
  void store(int number, std::string_view bytes) override { records[number] = std::string(bytes); }
  void setAside(int number, std::string_view) override { records.erase(number); }
  bool forget(int number) override { return records.erase(number) > 0; }
};

Heard play(const std::string& script, const std::string& lastStage, const AidsSetup* aids = nullptr) {
  auto headless = std::make_unique<HeadlessPlatform>(script);
  HeadlessPlatform& keys = *headless;
  Heard heard;
  keys.onMarker = [&](const std::string& marker, const DisplayMemory&) { heard.stageEnds(marker); };
  ReaderPlatform reader(std::move(headless), heard, [&] { return heard.nowMs; });
  runGame(reader, builtInPuzzle(), aids);
  heard.stageEnds(lastStage);
  return heard;
}

std::string scriptOf(const std::vector<GameStep>& steps) {
  std::string script = "~|title|";
  for (const auto& step : steps) script += step.scriptKey + (&step == &steps.back() ? "" : "|" + step.stage + "|");
  return script;
}

}  // namespace

// Every step of a table said once, in its words.
void expectTableHeard(const std::vector<GameStep>& steps, Heard& heard) {
  ASSERT_GE(steps.size(), 10u);
  EXPECT_TRUE(heard.said["title"].empty()) << heard.said["title"][0];
  for (const auto& step : steps) {
    ASSERT_EQ(heard.said[step.stage].size(), 1u)
        << step.stage << ": " << ::testing::PrintToString(heard.said[step.stage]);
    EXPECT_EQ(heard.said[step.stage][0], step.words) << step.stage;
  }
}

TEST(NarrationTest, theShortGameSaysWhatItsTableSays) {
  const auto steps = shortGame();
  Heard heard = play(scriptOf(steps), steps.back().stage);
  expectTableHeard(steps, heard);
}

// With the aids on, nothing kept from before: the checks, undo and redo, the solved puzzle, Page Down and
// Page Up back to it.
TEST(NarrationTest, theAidedGameSaysWhatItsTableSays) {
  const auto steps = aidsGame();
  KeptInMemory storage;
  const AidsSetup aids{&storage, {2027, 1, 5}};
  Heard heard = play(scriptOf(steps), steps.back().stage, &aids);
  expectTableHeard(steps, heard);
}

TEST(NarrationTest, theScreensReadAsTheirKinds) {
  Heard heard = play(scriptOf(shortGame()), "final");
  EXPECT_EQ(heard.views["title"].kind, ScreenKind::title);
  EXPECT_FALSE(heard.views["title"].board);
  // The title's first words are the puzzle's number and date; the puzzle screen's first block its header.
  const auto& title = heard.views["title"].parts;
  ASSERT_FALSE(title.empty());
  EXPECT_EQ(title.front().lines.front().phrases, std::vector<std::string>{"PUZZLE #5"});
  const ScreenView& puzzle = heard.views["puzzle"];
  EXPECT_EQ(puzzle.kind, ScreenKind::board);
  EXPECT_EQ(headerWords(puzzle), "The KELVANTRO Crossnumber Puzzle, PUZZLE #5, May 15, 1995");
  EXPECT_EQ(std::count_if(puzzle.parts.begin(), puzzle.parts.end(), [](const TextPart& p) { return p.board; }), 1);
  EXPECT_EQ(rowNameWords(*puzzle.board, 1), "row total 31, 6, hidden, empty, 4, hidden, empty, 7");
  const ScreenView& solution = heard.views["solution"];
  EXPECT_EQ(solution.kind, ScreenKind::solution);
  EXPECT_EQ(solution.board->caption, "Solution");
  EXPECT_EQ(solution.board->prompt, "Press Spacebar....");
  EXPECT_EQ(rowNameWords(*solution.board, 1), "total 31, 6, 5, 4, 9, 7");
  EXPECT_EQ(heard.views["final"].kind, ScreenKind::closing);
}

// Arrows as fast as a held key repeats: each hands back the move from where the cursor was last heard,
// so the one said is where it stopped, with the totals of every line entered on the way.
TEST(NarrationTest, aHeldArrowIsHeardWhereItStops) {
  Heard heard = play("~|title|x|start|{right}{right}{right}{down}|held|5|typed|{left}|moved|", "end");
  EXPECT_EQ(heard.said["held"],
            std::vector<std::string>{"Row 5, column 4, hidden, empty. Row total 29. Column total 28"});
  EXPECT_EQ(heard.said["typed"], std::vector<std::string>{"5 in row 5, column 4"});
  EXPECT_EQ(heard.said["moved"], std::vector<std::string>{"Row 5, column 2, hidden, empty. Column total 27"});
}

// A digit typed and a move within the wait: the move is said with the digit, never after it.
TEST(NarrationTest, aDigitTypedBeforeTheMoveWasSaidTakesTheMoveAlong) {
  Narrator narrator;
  BoardRecord record = boardRecordOf(BoardScreen::puzzle, builtInPuzzle().data, EntrySlots{}, startCell);
  ReadableText text;
  auto viewAt = [&](GridCell cursor, char entry) {
    BoardRecord r = record;
    r.cursor = cursor;
    r.cells[cursor.row - 1][cursor.column - 1].entry = entry;
    return screenViewOf(text, &r);
  };
  ScreenView title = screenViewOf(text, nullptr);
  EXPECT_EQ(narrator.screenChanged(title, 0), Narrator::Said{});
  EXPECT_NE(narrator.screenChanged(viewAt({1, 2}, '\0'), 10).now, "");
  Narrator::Said moved = narrator.screenChanged(viewAt({1, 4}, '\0'), 20);
  EXPECT_EQ(moved.whenStill, "Row 1, column 4, hidden, empty. Column total 28");
  EXPECT_EQ(narrator.screenChanged(viewAt({1, 4}, '3'), 20 + Narrator::settleMs - 1).now,
            "3 in row 1, column 4. Row 1, column 4, hidden, 3. Column total 28");
  narrator.screenChanged(viewAt({3, 4}, '\0'), 500);
  EXPECT_EQ(narrator.screenChanged(viewAt({3, 4}, '8'), 500 + Narrator::settleMs).now, "8 in row 3, column 4");
}

TEST(NarrationTest, aCellReadsAsThePageNamesIt) {
  struct Case {
    ReaderCell cell;
    const char* words;
  } cases[] = {{{false, '6'}, "6"},
               {{true, '\0'}, "hidden, empty"},
               {{true, '9'}, "hidden, 9"},
               {{true, '\0', 1 << 1 | 1 << 5 | 1 << 8}, "hidden, empty, notes 1, 5, 8"},
               // A digit hides the notes under it.
               {{true, '9', 1 << 2}, "hidden, 9"}};
  for (const Case& c : cases) EXPECT_EQ(cellWords(c.cell), c.words);
  EXPECT_EQ(whereWords({4, 5}), "row 4, column 5");
}

// The page parses what the module hands it: quotes, backslashes and control characters escaped, words in
// UTF-8 as they are.
TEST(NarrationTest, thePagesJsonEscapesWhatJsonMust) {
  ScreenView view;
  view.parts = {{"1,1", false, {{1, 1, {"a \"b\" \\ c", "\x01", "\xe2\x96\x91"}}}}};
  std::string json = readerJson(view, {"say \"it\"", "", {}}, true);
  EXPECT_NE(json.find(R"(["a \"b\" \\ c","\u0001","░"])"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("say":"say \"it\"")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("table":null)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("changed":true)"), std::string::npos) << json;
}
