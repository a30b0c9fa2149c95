// Checks of mode-12 pixels whose failures say where and what: the place and both colours as numbers
// (a pixel is a uint8_t, which gtest would print as a character), and for whole pictures the first pixel
// that differs and how many do.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "display/DisplayMemory.h"
#include "display/Palette.h"

namespace crossnumber {

using Picture = decltype(DisplayMemory::pixels);

inline ::testing::AssertionResult pixelIs(const DisplayMemory& memory, int x, int y, int colour) {
  const int found = memory.pixel(x, y);
  if (found == colour) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is colour " << found << ", not " << colour;
}
inline ::testing::AssertionResult pixelIs(const DisplayMemory& memory, int x, int y, Color colour) {
  return pixelIs(memory, x, y, paletteIndex(colour));
}

inline ::testing::AssertionResult samePicture(const Picture& actual, const Picture& expected) {
  std::size_t first = actual.size(), differing = 0;
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i] && differing++ == 0) first = i;
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at " << first % DisplayMemory::width
                                       << "," << first / DisplayMemory::width << ": colour " << int{actual[first]}
                                       << ", expected " << int{expected[first]};
}

}  // namespace crossnumber
