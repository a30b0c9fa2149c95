// Fuzz target: any key stream (one- and two-byte keys) into the puzzle screen on the headless platform.
// Between keys the cursor must stand on a hidden cell with its bar where the cell says, every slot must
// hold "", one digit or " ", and no given digit may be overwritten on the display; the loop may only
// end on a Q. Then the same stream runs the whole game, which must end through its shut-down.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/KeyLoop.h"
#include "app/MainSequence.h"
#include "display/Font.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/Board.h"
#include "puzzle/PuzzleData.h"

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

// The given digit in its cell: white on the board, light cyan while the solution view shows.
bool givenShown(const DisplayMemory& memory, int gridRow, int gridColumn, int colour) {
  int row = 5 + 2 * gridRow, column = 3 + 4 * gridColumn;
  const auto& glyph = cp437Font['0' + puzzleData.solution[gridRow - 1][gridColumn - 1]];
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      int expected = (glyph[y] & (0x80 >> x)) ? colour : 0;
      if (memory.pixel((column - 1) * 8 + x, (row - 1) * 16 + y) != expected) return false;
    }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> keys = keysOf(data, size);
  {
    HeadlessPlatform platform;
    for (const auto& key : keys) platform.addKey(key);
    Services services(platform);
    services.graphics.setScreenMode(12);
    services.failures.install();
    services.graphics.setViewport(0, 56, 639, 479);
    drawBoard(services);
    EntrySlots slots;
    CellCursor cursor;
    bool inLoop = false;
    platform.onPoll = [&] {
      if (!inLoop) return;
      check(slotAtTextPosition(cursor.textRow(), cursor.textColumn()).has_value());
      check(cursor.barX == 8 * cursor.textColumn() - 8 && cursor.barY == 16 * cursor.textRow() - 54);
      for (int slot = 0; slot <= 12; ++slot) {
        const std::string& value = slots.get(slot);
        check(value.empty() || value == " " || (value.size() == 1 && value[0] >= '1' && value[0] <= '9'));
      }
      check(slots.get(0).empty());
      for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
          if (!isHidden(r, c)) check(givenShown(services.memory, r, c, 15) || givenShown(services.memory, r, c, 11));
    };
    inLoop = true;
    bool quitByKey = false;
    try {
      runKeyLoop(services, slots, cursor);
      quitByKey = true;
    } catch (const QuitRequested&) {
    }
    // The loop ends on a Q or when the keys run out, never otherwise.
    check(quitByKey == !platform.quitRequested());
    if (quitByKey) check(platform.keysDelivered > 0);
  }
  {
    HeadlessPlatform platform;
    platform.addKey("x");
    for (const auto& key : keys) platform.addKey(key);
    check(runGame(platform) == 0);
    check(platform.finished && platform.finalMemory->mode == ScreenMode::text0);
  }
  return 0;
}
