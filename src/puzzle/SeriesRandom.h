// The series' own pseudo-random numbers: SplitMix64, written out here so that a puzzle number gives the
// same puzzle with every compiler and standard library (the library's distributions and shuffle are
// free to differ between them, and do).
#pragma once

#include <cstdint>

namespace crossnumber {

class SeriesRandom {
 public:
  explicit SeriesRandom(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A number from 0 to bound - 1 (bound > 0). The remainder's bias, under 2^-58 for the small bounds
  // used here, is of no consequence; what matters is that it is the same everywhere.
  int below(int bound) { return static_cast<int>(next() % static_cast<uint64_t>(bound)); }

  // Fisher-Yates over the first `count` elements.
  template <typename T>
  void shuffle(T* items, int count) {
    for (int i = count - 1; i > 0; --i) {
      int j = below(i + 1);
      T held = items[i];
      items[i] = items[j];
      items[j] = held;
    }
  }

 private:
  uint64_t state_;
};

}  // namespace crossnumber
