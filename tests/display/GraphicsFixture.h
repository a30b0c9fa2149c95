// A mode-12 display for the graphics tests, with helpers to read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"

namespace crossnumber {

using PixelSet = std::set<std::pair<int, int>>;

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { EXPECT_EQ(graphics.setScreenMode(12), Status::ok); }

  int pixel(int x, int y) const { return services.memory.pixel(x, y); }

  // Every pixel of the display that has colour `colour`.
  PixelSet pixelsOf(int colour) const {
    PixelSet found;
    for (int y = 0; y < DisplayMemory::height; ++y)
      for (int x = 0; x < DisplayMemory::width; ++x)
        if (pixel(x, y) == colour) found.insert({x, y});
    return found;
  }

  // True when no pixel outside the inclusive rectangle differs from colour 0.
  bool blankOutside(int x1, int y1, int x2, int y2) const {
    for (int y = 0; y < DisplayMemory::height; ++y)
      for (int x = 0; x < DisplayMemory::width; ++x)
        if ((x < x1 || x > x2 || y < y1 || y > y2) && pixel(x, y) != 0) return false;
    return true;
  }

  HeadlessPlatform platform;
  Services services{platform};
  GraphicsServices& graphics = services.graphics;
};

}  // namespace crossnumber
