// A platform without a window: keys come from a script, waits advance a virtual clock, and the display
// memory can be read at any point. Used by the tests and the snapshot tool.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KeyScript.h"
#include "display/Platform.h"
#include "puzzle/BoardRecord.h"

namespace crossnumber {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform() = default;
  explicit HeadlessPlatform(std::string_view script) { addScript(script); }

  // Appends to the key script (see KeyScript.h).
  void addScript(std::string_view script);
  // Appends one key of any bytes.
  void addKey(std::string key);

  // Called with each marker's name and the display as last shown, when the program next waits for
  // input after the keys before the marker: at its next poll, or at a busy wait that follows an empty
  // poll (so "~|title|" sees the title prompt shown, and "x|puzzle|" the puzzle screen, not the last
  // blink of the title after its key).
  std::function<void(const std::string& marker, const DisplayMemory& memory)> onMarker;

  // Called at the start of every poll, before any marker or key is taken (for checks between keys).
  std::function<void()> onPoll;

  // When the script is used up the run is asked to end, as if the window had been closed. Turn this off
  // to have every later poll come back empty (only useful with a routine that returns by itself).
  bool quitWhenScriptEnds = true;

  // Platform
  void present(const DisplayMemory& memory) override;
  std::string takeKey() override;
  // Returns at once: the script's next entry is what the program finds. Counted in keyWaits.
  void waitForKey() override { ++keyWaits; }
  void waitPasses(long passes) override;
  uint8_t readShiftFlags() override { return shiftFlags; }
  void writeShiftFlags(uint8_t flags) override {
    shiftFlags = flags;
    flagWrites.push_back(flags);
  }
  bool quitRequested() const override { return quitRequested_; }
  void describeBoard(const BoardRecord& board) override {
    if (boards.empty() || !(boards.back() == board)) boards.push_back(board);
  }
  void finish(const DisplayMemory& memory) override;

  void requestQuit() { quitRequested_ = true; }
  bool scriptUsedUp() const { return script_.empty(); }

  // What a test can look at.
  uint8_t shiftFlags = 0;
  std::vector<uint8_t> flagWrites;
  std::vector<long> waits;    // every busyWait, in passes
  long long totalPasses = 0;  // the virtual clock
  long long polls = 0;        // every takeKey
  long long keyWaits = 0;     // polls that would have slept until a key (see Platform::waitForKey)
  long long keysDelivered = 0;
  int presents = 0;                 // frames that showed a change
  std::vector<BoardRecord> boards;  // every change of the board record, in the order the game handed them
  bool finished = false;
  std::optional<DisplayMemory> finalMemory;

 private:
  void fireMarkers();

  std::deque<ScriptEntry> script_;
  const DisplayMemory* lastShown_ = nullptr;
  uint64_t shownVersion_ = ~uint64_t{0};
  bool quitRequested_ = false;
  bool lastPollEmpty_ = true;
};

}  // namespace crossnumber
