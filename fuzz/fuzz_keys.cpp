// Fuzz target: any key stream (one- and two-byte keys) into the puzzle screen on the headless platform.
// A reference model (fuzz/model/PuzzleScreenModel) takes the same keys: before every poll the cursor,
// its bar and the 13 entry slots must be what the model has after the keys so far, and the display must
// show what the model says (the 25 cells of the grid, the bar under the cursor's cell and nowhere else,
// the solution while it is shown); the loop may only end on the Q that the model ends on. A mismatch
// prints the keys and what differs, and aborts. Then the same stream runs the whole game, which must end
// through its shut-down.
//
// The input's first byte says where the whole game starts (bit 0, so "0" or "1" in the seeds): 0 past
// the title screen, as if its key had been pressed; 1 on the title screen, which takes the stream's first
// key. The rest is the keys: a byte 0 and the byte after it are one two-byte key, any other byte a key of
// its own. The screens before the keys are the same in every run, so they are drawn once and every run
// starts from a saved copy of what they left, on one platform and one set of services per screen.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/KeyLoop.h"
#include "app/MainSequence.h"
#include "board/Board.h"
#include "model/PuzzleScreenModel.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/TitleScreen.h"

using namespace crossnumber;

namespace {

std::vector<std::string> keysOf(const uint8_t* data, size_t size) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      keys.push_back(std::string{'\0', static_cast<char>(data[i + 1])});
      ++i;
    } else {
      keys.push_back(std::string(1, static_cast<char>(data[i])));
    }
  }
  return keys;
}

void check(bool condition) {
  if (!condition) std::abort();
}

// The game's cursor cell (its row and column are whole numbers, whatever type holds them).
model::TextPosition cursorCell(const CellCursor& cursor) { return {cursor.row, cursor.column}; }

[[noreturn]] void fail(const std::vector<std::string>& keys, const model::PuzzleScreenModel& screen,
                       const std::string& what) {
  // Printable keys as they are, the others (Space and the two-byte keys included) as hex bytes.
  std::string shown;
  for (int i = 0; i < screen.keysPressed(); ++i) {
    for (unsigned char byte : keys[i]) {
      char text[8];
      std::snprintf(text, sizeof text, byte > 0x20 && byte < 0x7F ? "%c" : "\\x%02X", byte);
      shown += text;
    }
    shown += ' ';
  }
  std::fprintf(stderr, "fuzz_keys: after the keys %s: %s\n", shown.c_str(), what.c_str());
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

// One platform and one set of services for the key loop on its own, and one for the whole game.
struct Bench {
  HeadlessPlatform loopPlatform;
  Services loop{loopPlatform};
  SavedRun boardDrawn;  // the board in the puzzle viewport, as the key loop finds it

  HeadlessPlatform gamePlatform;
  Services game{gamePlatform};
  SavedRun titleDrawn;   // the title screen, before its prompt
  SavedRun puzzleDrawn;  // the puzzle screen after the title's key, before the key loop

  Bench() {
    KeyboardLocks locks;
    (void)loop.graphics.setScreenMode(12);
    loop.failures.install();
    (void)loop.graphics.setViewport(0, 56, 639, 479);
    drawBoard(loop, puzzleData);
    boardDrawn.save(loop, locks);

    drawTitle(game);
    titleDrawn.save(game, locks);
    gamePlatform.addKey("x");
    blinkPromptUntilKey(game);
    drawPuzzleScreen(game, locks);
    puzzleDrawn.save(game, locks);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bench bench;
  const bool startOnTitle = size > 0 && (data[0] & 1);
  std::vector<std::string> keys = size > 0 ? keysOf(data + 1, size - 1) : std::vector<std::string>{};
  {
    HeadlessPlatform& platform = bench.loopPlatform;
    Services& services = bench.loop;
    platform = HeadlessPlatform{};
    for (const auto& key : keys) platform.addKey(key);
    KeyboardLocks locks;
    bench.boardDrawn.restore(services, locks);
    EntrySlots slots;
    CellCursor cursor;
    model::PuzzleScreenModel screen;
    // Before each poll the model catches up with the keys delivered so far, and the game must agree.
    platform.onPoll = [&] {
      while (screen.keysPressed() < platform.keysDelivered) screen.press(keys[screen.keysPressed()]);
      if (screen.quit()) fail(keys, screen, "the key loop polls again after the Q");
      const model::TextPosition cell = cursorCell(cursor), expected = screen.cursor();
      if (cell != expected)
        fail(keys, screen,
             "the cursor is on (" + std::to_string(cell.row) + ", " + std::to_string(cell.column) +
                 "), the model has (" + std::to_string(expected.row) + ", " + std::to_string(expected.column) + ")");
      if (cursor.barX != model::PuzzleScreenModel::barX(screen.cursorSlot()) ||
          cursor.barY != model::PuzzleScreenModel::barY(screen.cursorSlot()))
        fail(keys, screen,
             "the bar's position is (" + std::to_string(cursor.barX) + ", " + std::to_string(cursor.barY) + ")");
      for (int slot = 0; slot <= model::PuzzleScreenModel::slots; ++slot)
        if (slots.get(slot) != screen.entry(slot))
          fail(keys, screen,
               "slot " + std::to_string(slot) + " holds \"" + slots.get(slot) + "\", the model has \"" +
                   screen.entry(slot) + "\"");
      if (std::string differs = model::boardMismatch(services.memory, screen); !differs.empty())
        fail(keys, screen, differs);
    };
    bool quitByKey = false;
    try {
      runKeyLoop(services, puzzleData, slots, cursor);
      quitByKey = true;
    } catch (const QuitRequested&) {
    }
    while (screen.keysPressed() < platform.keysDelivered) screen.press(keys[screen.keysPressed()]);
    // The loop ends on a Q or when the keys run out, never otherwise.
    if (quitByKey != screen.quit())
      fail(keys, screen, quitByKey ? "the key loop returned without a Q" : "the key loop did not return on the Q");
    platform.onPoll = nullptr;  // it refers to this run's slots and cursor
  }
  {
    // The stages of runGame, each screen before the keys from its saved copy.
    HeadlessPlatform& platform = bench.gamePlatform;
    Services& services = bench.game;
    platform = HeadlessPlatform{};
    for (const auto& key : keys) platform.addKey(key);
    KeyboardLocks locks;
    try {
      if (startOnTitle) {
        bench.titleDrawn.restore(services, locks);
        blinkPromptUntilKey(services);
      }
      // Whichever key left the title, drawPuzzleScreen would draw this same screen.
      bench.puzzleDrawn.restore(services, locks);
      playPuzzle(services);
    } catch (const QuitRequested&) {
    }
    check(shutDown(services, locks) == 0);
    check(platform.finished && platform.finalMemory->mode == ScreenMode::text0);
  }
  return 0;
}
