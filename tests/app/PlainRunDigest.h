// Random key scripts and a digest of everything a run shows, for the check that a run without the aids
// shows what the game showed before they existed: every distinct frame in order, the closing screen and
// every board record.
#pragma once

#include <cstdint>
#include <string>

#include "app/MainSequence.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/BoardRecord.h"
#include "puzzle/PuzzleSeries.h"
#include "puzzle/SeriesRandom.h"

namespace crossnumber::plainrun {

// The keys a script is drawn from: the 1995 keys, the aids' keys (which a plain run must pass over),
// presses and other keys that do nothing.
inline const char* const scriptKeys[] = {
    "1",
    "2",
    "5",
    "9",
    "0",
    " ",
    "/",
    "?",
    "{right}",
    "{left}",
    "{up}",
    "{down}",
    "u",
    "U",
    "r",
    "R",
    "c",
    "C",
    "{pgdn}",
    "{pgup}",
    "{26}",
    "{25}",
    "{enter}",
    "{esc}",
    "{click 88,116}",
    "{click 152,180}",
    "~",
    "{bksp}",
    "{home}",
    "{f1}",
    "{0:113}",
    "{0:105}",
    "3",
    "7",
    "{kp6}",
    "{del}",
};

// A game: the title's key, then `length` keys, each now and then Q to quit (the rest of the script is
// then never taken).
inline std::string randomScript(uint64_t seed, int length) {
  SeriesRandom random(seed);
  std::string script = "~x";
  constexpr int keyCount = sizeof scriptKeys / sizeof scriptKeys[0];
  for (int i = 0; i < length; ++i) script += random.below(60) == 0 ? "q" : scriptKeys[random.below(keyCount)];
  return script;
}

// The puzzle of a seed: #5 for every third, else one of the series.
inline int randomPuzzle(uint64_t seed) {
  if (seed % 3 == 0) return builtInPuzzleNumber;
  SeriesRandom random(seed * 7919);
  return firstPuzzleNumber + random.below(lastPuzzleNumber);
}

class DigestingPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;

  void present(const DisplayMemory& memory) override {
    HeadlessPlatform::present(memory);
    uint64_t frame = frameDigest(memory);
    if (frame != lastFrame_) {
      lastFrame_ = frame;
      add(frame);
    }
  }

  uint64_t digest() const {
    uint64_t all = digest_;
    for (const BoardRecord& board : boards)
      for (char c : boardRecordJson(board)) all = (all ^ static_cast<uint8_t>(c)) * 0x100000001B3ULL;
    return all;
  }

 private:
  static uint64_t frameDigest(const DisplayMemory& memory) {
    uint64_t h = 0xCBF29CE484222325ULL ^ static_cast<uint64_t>(memory.mode);
    auto mix = [&](uint64_t word) { h = (h ^ word) * 0x9E3779B97F4A7C15ULL + (h >> 29); };
    if (memory.mode == ScreenMode::graphics12) {
      for (std::size_t i = 0; i < memory.pixels.size(); i += 8) {
        uint64_t word = 0;
        for (std::size_t j = 0; j < 8; ++j) word = word << 8 | memory.pixels[i + j];
        mix(word);
      }
    } else {
      for (const TextCell& cell : memory.cells) mix(uint64_t{cell.character} << 8 | cell.attribute);
    }
    mix(static_cast<uint64_t>(memory.cursorRow) << 16 | static_cast<uint64_t>(memory.cursorColumn));
    return h;
  }
  void add(uint64_t value) { digest_ = (digest_ ^ value) * 0x100000001B3ULL; }

  uint64_t lastFrame_ = 0;
  uint64_t digest_ = 0xCBF29CE484222325ULL;
};

// With `aids`, the same run with the player aids on.
inline uint64_t plainRunDigest(uint64_t seed, int length, const AidsSetup* aids = nullptr) {
  DigestingPlatform platform(randomScript(seed, length));
  runGame(platform, seriesPuzzle(randomPuzzle(seed)), aids);
  return platform.digest();
}

}  // namespace crossnumber::plainrun
