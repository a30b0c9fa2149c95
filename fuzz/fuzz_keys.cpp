// Fuzz target: any key stream (one- and two-byte keys) into the puzzle screen on the headless platform.
// Between keys the cursor must stand on a hidden cell with its bar where the cell says, every slot must
// hold "", one digit or " ", and no given digit may be overwritten on the display; the loop may only
// end on a Q. Then the same stream runs the whole game, which must end through its shut-down.
//
// The input's first byte says where the whole game starts (bit 0, so "0" or "1" in the seeds): 0 past
// the title screen, as if its key had been pressed; 1 on the title screen, which takes the stream's first
// key. The screens before the keys are the same in every run, so they are drawn once and every run
// starts from a saved copy of what they left, on one platform and one set of services per screen.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/KeyLoop.h"
#include "app/MainSequence.h"
#include "display/Font.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/Board.h"
#include "puzzle/PuzzleData.h"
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

// The 8x16 pixels of a given digit's cell as they must show: white on the board, light cyan while the
// solution view shows.
struct GivenCell {
  int x, y;
  std::array<std::array<uint8_t, 8>, 16> white, cyan;
};

std::vector<GivenCell> givenCells() {
  std::vector<GivenCell> cells;
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) {
      if (isHidden(r, c)) continue;
      int row = 5 + 2 * r, column = 3 + 4 * c;
      GivenCell cell{(column - 1) * 8, (row - 1) * 16, {}, {}};
      const auto& glyph = cp437Font['0' + puzzleData.solution[r - 1][c - 1]];
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
          bool ink = glyph[y] & (0x80 >> x);
          cell.white[y][x] = ink ? 15 : 0;
          cell.cyan[y][x] = ink ? 11 : 0;
        }
      cells.push_back(cell);
    }
  return cells;
}

bool shows(const DisplayMemory& memory, const GivenCell& cell, const std::array<std::array<uint8_t, 8>, 16>& look) {
  for (int y = 0; y < 16; ++y) {
    const uint8_t* pixels = memory.pixels.data() + static_cast<size_t>(cell.y + y) * DisplayMemory::width + cell.x;
    if (std::memcmp(pixels, look[y].data(), 8) != 0) return false;
  }
  return true;
}

// One platform and one set of services for the key loop on its own, and one for the whole game.
struct Bench {
  std::vector<GivenCell> givens = givenCells();

  HeadlessPlatform loopPlatform;
  Services loop{loopPlatform};
  SavedRun boardDrawn;  // the board in the puzzle viewport, as the key loop finds it

  HeadlessPlatform gamePlatform;
  Services game{gamePlatform};
  SavedRun titleDrawn;   // the title screen, before its prompt
  SavedRun puzzleDrawn;  // the puzzle screen after the title's key, before the key loop

  Bench() {
    KeyboardLocks locks;
    loop.graphics.setScreenMode(12);
    loop.failures.install();
    loop.graphics.setViewport(0, 56, 639, 479);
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
    bool inLoop = false;
    platform.onPoll = [&] {
      if (!inLoop) return;
      check(slotAtTextPosition(cursor.row, cursor.column).has_value());
      check(cursor.barX == 8 * cursor.column - 8 && cursor.barY == 16 * cursor.row - 54);
      for (int slot = 0; slot <= 12; ++slot) {
        const std::string& value = slots.get(slot);
        check(value.empty() || value == " " || (value.size() == 1 && value[0] >= '1' && value[0] <= '9'));
      }
      check(slots.get(0).empty());
      for (const GivenCell& given : bench.givens)
        check(shows(services.memory, given, given.white) || shows(services.memory, given, given.cyan));
    };
    inLoop = true;
    bool quitByKey = false;
    try {
      runKeyLoop(services, puzzleData, slots, cursor);
      quitByKey = true;
    } catch (const QuitRequested&) {
    }
    // The loop ends on a Q or when the keys run out, never otherwise.
    check(quitByKey == !platform.quitRequested());
    if (quitByKey) check(platform.keysDelivered > 0);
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
