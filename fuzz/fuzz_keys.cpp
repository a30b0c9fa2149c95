// Fuzz target: any puzzle of the series and any stream of keys (one- and two-byte) and pointer presses
// into the puzzle screen on the headless platform. A reference model (fuzz/model/) takes the same events:
// before every poll the cursor, its bar and the 13 entry slots must be what the model has after the events
// so far, and so must the board record last handed to the platform; the
// display must show what the model says (the 25 cells of the grid, the bar under the cursor's cell and
// nowhere else, the solution while it is shown); and a screen reader must read it too (the board's text,
// or the solution view's; and once per puzzle the header naming the puzzle and its date). The loop may
// only end on the Q that the model ends on, and its last record must then say the board is closed. A mismatch prints
// the puzzle, the keys and what differs, and aborts. Then the same stream runs the whole game, which must end through
// its shut-down. Before a puzzle is played the first time, its record from the game must keep the rules of the series
// (SeriesModel.h). With the aids on (FuzzInput.h) the model knows undo, redo, the check and the solved
// mark too, the loop may also end on Page Down or Page Up, and the progress the aids saved must read back
// as the entries the loop has.
//
// The input language (where the game starts, which puzzle, the keys) is in fuzz/model/FuzzInput.h. The
// screens before the keys are the same in every run of a puzzle, so they are drawn once per puzzle and
// every run starts from a saved copy of what they left.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/KeyLoop.h"
#include "app/MainSequence.h"
#include "board/Board.h"
#include "display/PointerPress.h"
#include "display/ReadableText.h"
#include "model/BoardRecordModel.h"
#include "model/BoardTextModel.h"
#include "model/FuzzInput.h"
#include "model/PuzzleScreenModel.h"
#include "model/SeriesModel.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/PuzzleProgress.h"
#include "puzzle/PuzzleSeries.h"
#include "screens/TitleScreen.h"

using namespace crossnumber;

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The game's cursor cell (its row and column are whole numbers, whatever type holds them).
model::TextPosition cursorCell(const CellCursor& cursor) { return {cursor.row, cursor.column}; }

[[noreturn]] void fail(int number, const std::vector<std::string>& keys, int keysPressed, const std::string& what) {
  // Printable keys as they are, the others (Space and the two-byte keys included) as hex bytes, a press
  // as the key scripts write it.
  std::string shown;
  for (int i = 0; i < keysPressed; ++i) {
    if (auto pixel = pointerPressIn(keys[i])) {
      shown += "{click " + std::to_string(pixel->x) + "," + std::to_string(pixel->y) + "} ";
      continue;
    }
    for (unsigned char byte : keys[i]) {
      char text[8];
      std::snprintf(text, sizeof text, byte > 0x20 && byte < 0x7F ? "%c" : "\\x%02X", byte);
      shown += text;
    }
    shown += ' ';
  }
  std::fprintf(stderr, "fuzz_keys: puzzle #%d, after the keys %s: %s\n", number, shown.c_str(), what.c_str());
  std::abort();
}

// What a run has drawn and set at one point, to start later runs from.
struct SavedRun {
  DisplayMemory memory;
  FailurePolicy failures;
  GraphicsState graphics;
  KeyboardLocks locks;

  void save(const Services& services, const KeyboardLocks& runLocks) {
    memory = services.memory;
    failures = services.failures;
    graphics = services.graphics.state();
    locks = runLocks;
  }
  void restore(Services& services, KeyboardLocks& runLocks) const {
    services.memory = memory;
    services.failures = failures;
    services.graphics.restoreState(graphics);
    runLocks = locks;
  }
};

// One puzzle of the series as the game and the model have it, and its screens before the keys. The
// whole game's two screens are drawn when a run first needs them.
struct PuzzleRuns {
  int number = 0;  // 0 while it holds none
  SeriesPuzzle series;
  model::ModelPuzzle model;
  SavedRun boardDrawn;  // the board alone in the puzzle viewport, as the key loop finds it
  bool gameDrawn = false;
  SavedRun titleDrawn;   // the title screen, before its prompt
  SavedRun puzzleDrawn;  // the puzzle screen after the title's key, before the key loop
};

model::SeriesRecord recordOf(const PuzzleData& data) {
  model::SeriesRecord record{data.solution, data.rowTotals, data.columnTotals, {}};
  for (std::size_t i = 0; i < hiddenCells.size(); ++i) {
    const HiddenCell& cell = hiddenCells[i];
    check(cell.slot == static_cast<int>(i) + 1);
    record.hiddenCells[i] = {cell.gridRow, cell.gridColumn, cell.textRow, cell.textColumn};
  }
  return record;
}

// One platform and one set of services for the key loop on its own, and one for the whole game.
// The key loop plays on the board alone, on black: what it draws and a screen reader reads there is the
// same as on the whole puzzle screen, where every reading would also go over the panels' text.
struct Bench {
  HeadlessPlatform loopPlatform;
  Services loop{loopPlatform};
  SavedRun viewportSet;  // mode 12, the failure policy and the puzzle viewport, nothing drawn
  HeadlessPlatform gamePlatform;
  Services game{gamePlatform};

  // The puzzles played lately, one place per number modulo their count. A puzzle's saved screens are
  // about a megabyte; the fuzzer comes back to the numbers of its corpus far more often than to others.
  // The places are made once, so that taking a new puzzle frees as much as it allocates and libFuzzer
  // does not take the run for a leak.
  static constexpr int places = 64;
  std::vector<std::unique_ptr<PuzzleRuns>> puzzles;

  Bench() {
    KeyboardLocks locks;
    (void)loop.graphics.setScreenMode(12);
    loop.failures.install();
    (void)loop.graphics.setViewport(0, 56, 639, 479);
    viewportSet.save(loop, locks);
    for (int i = 0; i < places; ++i) puzzles.push_back(std::make_unique<PuzzleRuns>());
  }

  PuzzleRuns& puzzle(int number) {
    PuzzleRuns& runs = *puzzles[static_cast<std::size_t>(number % places)];
    if (runs.number == number) return runs;
    runs.number = number;
    runs.series = seriesPuzzle(number);
    if (std::string broken = model::recordMismatch(number, recordOf(runs.series.data)); !broken.empty())
      fail(number, {}, 0, broken);
    runs.model = {number, runs.series.data.solution, model::seriesDate(number)};
    KeyboardLocks locks;
    viewportSet.restore(loop, locks);
    drawBoard(loop, runs.series.data);
    runs.boardDrawn.save(loop, locks);
    runs.gameDrawn = false;
    return runs;
  }

  void drawGame(PuzzleRuns& runs) {
    if (runs.gameDrawn) return;
    gamePlatform = HeadlessPlatform{};
    KeyboardLocks locks;
    drawTitle(game, runs.series);
    runs.titleDrawn.save(game, locks);
    gamePlatform.addKey("x");
    blinkPromptUntilKey(game);
    drawPuzzleScreen(game, locks, runs.series);
    runs.puzzleDrawn.save(game, locks);
    if (std::string differs = model::headerTextMismatch(readText(game.memory), runs.model); !differs.empty())
      fail(runs.number, {}, 0, differs);
    runs.gameDrawn = true;
  }
};

// The aids' storage, in memory.
class KeptProgress : public ProgressStorage {
 public:
  std::optional<std::string> fetch(int number) override {
    auto found = records.find(number);
    return found == records.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void store(int number, std::string_view bytes) override { records[number] = std::string(bytes); }
  void setAside(int number, std::string_view) override { records.erase(number); }
  bool forget(int number) override { return records.erase(number) > 0; }
  std::map<int, std::string> records;
};

constexpr CalendarDate fuzzedToday{2027, 1, 4};

// What a screen reader gets from the display, read again only when the display has changed.
class Reading {
 public:
  const ReadableText& of(const DisplayMemory& memory) {
    if (!valid_ || memory.version != version_) {
      text_ = readText(memory);
      version_ = memory.version;
      valid_ = true;
    }
    return text_;
  }

 private:
  bool valid_ = false;
  uint64_t version_ = 0;
  ReadableText text_;
};

// Empty when the game after the keys so far is what the model has; otherwise the first difference. One
// check after another, each of what the game keeps or shows against the model's.
std::string mismatch(const model::PuzzleScreenModel& screen, const CellCursor& cursor, const EntrySlots& slots,
                     const std::vector<BoardRecord>& records, const DisplayMemory& memory, Reading& reading) {
  const model::TextPosition cell = cursorCell(cursor), expected = screen.cursor();
  if (cell != expected)
    return "the cursor is on (" + std::to_string(cell.row) + ", " + std::to_string(cell.column) + "), the model has (" +
           std::to_string(expected.row) + ", " + std::to_string(expected.column) + ")";
  if (cursor.barX != model::PuzzleScreenModel::barX(screen.cursorSlot()) ||
      cursor.barY != model::PuzzleScreenModel::barY(screen.cursorSlot()))
    return "the bar's position is (" + std::to_string(cursor.barX) + ", " + std::to_string(cursor.barY) + ")";
  for (int slot = 0; slot <= model::PuzzleScreenModel::slots; ++slot)
    if (slots.get(slot) != screen.entry(slot))
      return "slot " + std::to_string(slot) + " holds \"" + slots.get(slot) + "\", the model has \"" +
             screen.entry(slot) + "\"";
  if (records.empty()) return "no board record handed to the platform";
  if (std::string differs = model::boardRecordMismatch(records.back(), screen); !differs.empty()) return differs;
  if (std::string differs = model::boardMismatch(memory, screen); !differs.empty()) return differs;
  return model::boardTextMismatch(reading.of(memory), screen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bench bench;
  const model::FuzzInput input = model::decodeFuzzInput(data, size);
  const int number = input.puzzleNumber;
  PuzzleRuns& puzzle = bench.puzzle(number);
  // The platform's keys, one for each event: a press waits among the keys as the type-ahead buffer holds it.
  std::vector<std::string> keys;
  for (const model::InputEvent& event : input.events)
    keys.push_back(event.kind == model::InputEvent::Kind::press ? pointerPressKey(event.pixel) : event.key);
  const auto catchUp = [&](model::PuzzleScreenModel& screen, long long delivered) {
    while (screen.keysPressed() < delivered) screen.take(input.events[static_cast<std::size_t>(screen.keysPressed())]);
  };
  {
    HeadlessPlatform& platform = bench.loopPlatform;
    Services& services = bench.loop;
    platform = HeadlessPlatform{};
    for (const auto& key : keys) platform.addKey(key);
    KeyboardLocks locks;
    puzzle.boardDrawn.restore(services, locks);
    EntrySlots slots;
    CellCursor cursor;
    model::PuzzleScreenModel screen(puzzle.model, input.aids);
    Reading reading;
    KeptProgress kept;
    const AidsSetup setup{&kept, fuzzedToday};
    std::optional<PuzzleAids> aids;
    if (input.aids) {
      aids.emplace(setup, puzzle.series);
      aids->drawOnScreen(services, slots);
    }
    // Before each poll the model catches up with the keys delivered so far, and the game must agree.
    platform.onPoll = [&] {
      catchUp(screen, platform.keysDelivered);
      if (screen.quit()) fail(number, keys, screen.keysPressed(), "the key loop polls again after the Q");
      if (screen.left() != model::PuzzleScreenModel::Left::no)
        fail(number, keys, screen.keysPressed(), "the key loop polls again after Page Down or Page Up");
      if (std::string differs = mismatch(screen, cursor, slots, platform.boards, services.memory, reading);
          !differs.empty())
        fail(number, keys, screen.keysPressed(), differs);
    };
    bool quitByKey = false;
    std::optional<KeyLoopEnd> end;
    try {
      end = runKeyLoop(services, puzzle.series.data, slots, cursor, aids ? &*aids : nullptr);
      quitByKey = end == KeyLoopEnd::quit;
    } catch (const QuitRequested&) {
    }
    catchUp(screen, platform.keysDelivered);
    // The loop ends on a Q (with the aids also on Page Down or Page Up) or when the keys run out, never
    // otherwise.
    if (quitByKey != screen.quit())
      fail(number, keys, screen.keysPressed(),
           quitByKey ? "the key loop returned without a Q" : "the key loop did not return on the Q");
    using Left = model::PuzzleScreenModel::Left;
    const Left left = end == KeyLoopEnd::nextPuzzle       ? Left::forNext
                      : end == KeyLoopEnd::previousPuzzle ? Left::forPrevious
                                                          : Left::no;
    if (left != screen.left()) fail(number, keys, screen.keysPressed(), "the key loop left the puzzle otherwise");
    // What the aids kept reads back as what the loop has.
    if (auto record = kept.records.find(number); record != kept.records.end()) {
      ProgressReading reading = readProgress(record->second, number, puzzle.series.data);
      if (!reading.progress)
        fail(number, keys, screen.keysPressed(), "the kept progress reads back as " + reading.error);
      EntrySlots restored = reading.progress->history.entries();
      for (int slot = 1; slot <= hiddenCellCount; ++slot)
        if (restored.get(slot) != slots.get(slot))
          fail(number, keys, screen.keysPressed(),
               "the kept progress has another entry in slot " + std::to_string(slot));
      if (reading.progress->solvedOn.has_value() != (reading.progress->solvedOn == fuzzedToday))
        fail(number, keys, screen.keysPressed(), "the kept progress is marked solved on another day");
    }
    if (quitByKey) {
      if (platform.boards.empty()) fail(number, keys, screen.keysPressed(), "no board record handed");
      if (std::string differs = model::boardRecordMismatch(platform.boards.back(), screen); !differs.empty())
        fail(number, keys, screen.keysPressed(), differs);
    }
    platform.onPoll = nullptr;  // it refers to this run's slots and cursor
  }
  if (input.wholeGame) {
    // The stages of runGame, each screen before the keys from its saved copy.
    bench.drawGame(puzzle);
    HeadlessPlatform& platform = bench.gamePlatform;
    Services& services = bench.game;
    platform = HeadlessPlatform{};
    for (const auto& key : keys) platform.addKey(key);
    KeyboardLocks locks;
    try {
      if (input.startOnTitle) {
        puzzle.titleDrawn.restore(services, locks);
        blinkPromptUntilKey(services);
      }
      // Whichever key left the title, drawPuzzleScreen would draw this same screen.
      puzzle.puzzleDrawn.restore(services, locks);
      if (input.aids) {
        KeptProgress wholeGameKept;
        const AidsSetup wholeGameSetup{&wholeGameKept, fuzzedToday};
        playWithAids(services, puzzle.series, wholeGameSetup);
      } else {
        playPuzzle(services, puzzle.series);
      }
    } catch (const QuitRequested&) {
    }
    check(shutDown(services, locks) == 0);
    check(platform.finished && platform.finalMemory->mode == ScreenMode::text0);
  }
  return 0;
}
